#include "gui/config_window.h"

#include "gui/assets.h"

#include "core/file/config_reader.h"
#include "core/file/config_save.h"
#include "core/settings/setting_tool_tips.h"
#include "gui/control_names.h"
#include "forms/form_widgets.h"
#include "gui/failure_message.h"
#include "gui/finding_markers.h"
#include "gui/open_dialog.h"
#include "core/titles/table_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QShortcut>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <limits>

namespace tarnex {
namespace {

// An eye, open or struck through, for the reveal toggle of a password box.
QIcon eyeIcon(bool struck)
{
    return drawnIcon([struck](QPainter &painter) {
        painter.setPen(QPen(QColor(60, 60, 60), 2.5));
        QPainterPath eye;
        eye.moveTo(3, 16);
        eye.quadTo(16, 3, 29, 16);
        eye.quadTo(16, 29, 3, 16);
        painter.drawPath(eye);
        painter.setBrush(QColor(60, 60, 60));
        painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
        if (struck) {
            painter.setPen(QPen(QColor(180, 30, 30), 3));
            painter.drawLine(6, 27, 26, 5);
        }
    });
}

// The config file that a drag brings: one local file named *.cfg.
QString droppedConfig(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive))
        return {};
    return url.toLocalFile();
}

// Ends the program at once: no question, every window goes.
void endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace

ConfigWindow::ConfigWindow(const ConfigWindowSetup &setup, QWidget *parent)
    : FormWindow(setup.window, parent), m_title(setup.title)
{
    // A box holds a text of any length: lift the line editor's own limit of
    // 32767 characters, which would cut a long paste short.
    for (QWidget *widget : controls()) {
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            box->setMaxLength(std::numeric_limits<int>::max());
        else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    }
    if (auto *banner = control<PictureBox>(tableText(setup.bannerBox))) {
        banner->setPicture(bannerPicture());
        banner->setAccessibleName(QStringLiteral("Banner"));
        banner->setAccessibleDescription(bannerDescription());
    }
    for (const Binding &binding : setup.title.bindings) {
        if (binding.content == Content::Password)
            makeSecret(binding.control);
    }
    const QHash<QString, QString> tips = settingToolTips(setup.title);
    for (auto tip = tips.cbegin(); tip != tips.cend(); ++tip) {
        if (QWidget *widget = control(tip.key()))
            widget->setToolTip(tip.value());
    }
    if (auto *exit = control<QPushButton>(tableText(kExitButton)))
        connect(exit, &QPushButton::clicked, this, &endProgram);
    if (auto *save = control<QPushButton>(tableText(kSaveButton)))
        connect(save, &QPushButton::clicked, this, &ConfigWindow::save);
    if (auto *open = control<QPushButton>(tableText(kOpenButton)))
        connect(open, &QPushButton::clicked, this, &ConfigWindow::open);
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &ConfigWindow::open);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &ConfigWindow::save);
    setAcceptDrops(true);
    loadDefaults();
    m_findingMarkers = new FindingMarkers(*this, m_title, *this);
    m_findingMarkers->refresh();
}

void ConfigWindow::makeSecret(const QString &name)
{
    auto *box = control<QLineEdit>(name);
    if (!box)
        return;
    box->setEchoMode(QLineEdit::Password);
    QAction *reveal = box->addAction(eyeIcon(false), QLineEdit::TrailingPosition);
    reveal->setCheckable(true);
    reveal->setObjectName(name + QStringLiteral("Reveal"));
    // The tooltip for the eye; the text is what a screen reader says.
    const auto follow = [box, reveal](bool shown) {
        box->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        reveal->setIcon(eyeIcon(shown));
        reveal->setToolTip(shown ? QStringLiteral("Hide the password") : QStringLiteral("Show the password"));
        reveal->setText(shown ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
    };
    follow(false);
    connect(reveal, &QAction::toggled, box, follow);
}

void ConfigWindow::loadDefaults()
{
    tarnex::loadDefaults(m_title.defaults, *this);
}

void ConfigWindow::save()
{
    const QString fileName = m_saveDialog.ask(this);
    if (fileName.isEmpty())
        return; // cancelled: nothing is read, written or changed
    const SaveResult saved = saveConfig(fileName, m_title, *this, m_remembered);
    if (!saved.saved)
        reportSaveFailure(this, fileName, saved.problem);
    else if (!saved.warning.isEmpty())
        reportSaveWarning(this, fileName, saved.warning);
}

void ConfigWindow::open()
{
    const QString fileName = OpenDialog::ask(this, m_saveDialog.lastFileName());
    if (!fileName.isEmpty())
        openFile(fileName);
}

bool ConfigWindow::openFile(const QString &fileName)
{
    const ConfigReading reading = readConfigFile(m_title, fileName);
    if (!reading.ok) {
        reportOpenFailure(this, fileName, reading.problem);
        return false;
    }
    {
        // One look at the values once all of them are in place.
        const FindingMarkers::Held held(*m_findingMarkers);
        reading.applyTo(*this, m_remembered);
    }
    m_saveDialog.setLastFileName(QFileInfo(fileName).absoluteFilePath());
    if (!reading.otherTitle.isEmpty() || !reading.unplaced.isEmpty()) {
        reportOpenNotes(this, fileName, reading.otherTitle, int(reading.unplaced.size()),
                        reading.notes());
    }
    return true;
}

void ConfigWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedConfig(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ConfigWindow::dropEvent(QDropEvent *event)
{
    const QString fileName = droppedConfig(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(fileName);
}

QString ConfigWindow::text(const QString &name) const
{
    if (auto *box = control<QLineEdit>(name))
        return box->text();
    if (auto *combo = control<QComboBox>(name))
        return combo->currentText();
    return {};
}

bool ConfigWindow::isChecked(const QString &name) const
{
    auto *check = control<QCheckBox>(name);
    return check && check->isChecked();
}

void ConfigWindow::setText(const QString &name, const QString &text)
{
    if (auto *box = control<QLineEdit>(name)) {
        box->setText(text);
        box->setCursorPosition(0);
    } else if (auto *combo = control<QComboBox>(name)) {
        combo->setEditText(text);
    }
}

void ConfigWindow::setChecked(const QString &name, bool checked)
{
    if (auto *check = control<QCheckBox>(name))
        check->setChecked(checked);
}

void ConfigWindow::setItems(const QString &name, const QStringList &items)
{
    if (auto *combo = control<QComboBox>(name)) {
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(0);
    }
}

} // namespace tarnex
