/*
 * Builds the credits window from a fixed table of labels and one button, passed to FormWindow as
 * the window's layout. At construction it fills the author line with this build's name, version
 * and maker, then wires the button. Return, Enter and Escape click that same button, so every way
 * out goes through goOnClicked.
 */
#include "gui/credits_window.h"

#include "core/identity.h"
#include "gui/control_names.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace tarnex {
namespace {

// The rows hold these fonts by address. Namespace-scope constexpr objects live for the whole
// program, so the pointers stay valid.
constexpr FontChoice kTitleBold{u"Arial", 18, true};
// 22 points (29 pixels) rather than 24: at 32 pixels the tail of the Q of
// "QUORLIN" reaches below its box.
constexpr FontChoice kTitleLarge{u"Arial", 22};
constexpr FontChoice kButtonFont{u"Arial", 12, true};

// The author line's row has no text because the constructor fills it in. The two shared name
// constants let the constructor find the controls under exactly the names this table gives them.
constexpr ControlRow kControls[] = {
    {u"Label1", ControlKind::Label, u"BROUGHT TO YOU BY:", 120, 0, 4455, 375, 0, nullptr, -1, Align::Centre, &kTitleBold},
    {u"Label2", ControlKind::Label, u"THE", 120, 480, 4455, 495, 1, nullptr, -1, Align::Centre, &kTitleLarge, rgb(0, 0, 255)},
    {u"Label3", ControlKind::Label, u"QUORLIN", 120, 960, 4455, 495, 2, nullptr, -1, Align::Centre, &kTitleLarge, rgb(0, 0, 255)},
    {u"Label4", ControlKind::Label, u"SERIES", 120, 1440, 4455, 375, 3, nullptr, -1, Align::Centre, &kTitleBold, rgb(255, 0, 0)},
    {u"Label6", ControlKind::Label,
     u"Tarnex Config writes ready server configs for both titles. Our other tools, Tarnex Rcon "
     u"and Tarnex Maps, wait for you at www.quorlin.example",
     120, 1920, 4455, 615, 4, nullptr, -1, Align::Centre},
    {u"Label5", ControlKind::Label,
     u"Look out for more titles of the series. Questions, comments or ideas? Write to "
     u"tarnex@quorlin.example",
     120, 2640, 4455, 615, 5, nullptr, -1, Align::Centre},
    {kAuthorLine, ControlKind::Label, nullptr, 120, 3360, 4455, 255, 6, nullptr, -1, Align::Centre},
    {kCreditsButton, ControlKind::Button, u"Enough Lets Go !", 1200, 3720, 2175, 495, 7, nullptr, -1, Align::Left, &kButtonFont},
};

const WindowLayout kWindow = {
    u"About", u"QUORLIN Tarnex", 4680, 4260, kNoColour, false, true, kControls, nullptr,
    u":/icons/about.png", kCreditsButton,
};

} // namespace

CreditsWindow::CreditsWindow(QWidget *parent) : FormWindow(kWindow, parent)
{
    // The author line carries the name and version of this build.
    control<QLabel>(tableText(kAuthorLine))
        ->setText(QStringLiteral("%1 %2 by the %3 team")
                      .arg(QLatin1String(kApplicationName), QLatin1String(kApplicationVersion),
                           QLatin1String(kOrganizationName)));
    // Looked up by the same constant that names the button's row, so a change to the row's name
    // carries over here.
    auto *goOn = control<QPushButton>(tableText(kCreditsButton));
    // The shortcuts below call click(), which emits clicked. Keyboard presses therefore reach
    // goOnClicked by the same connection.
    connect(goOn, &QPushButton::clicked, this, &CreditsWindow::goOnClicked);
    // The window's one way on: Return, Enter and Escape press its button.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, goOn, &QPushButton::click);
}

} // namespace tarnex
