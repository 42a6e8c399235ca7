/*
 * Runs one configuration window: it wires the form's buttons and shortcuts to open, save, exit,
 * rotation, other-lines and apply actions, and keeps the values in m_session. UnsetBoxes tracks
 * settings the file leaves unset, and FindingMarkers flags values the server would misread.
 * Unsaved changes are detected by comparing a settingsState snapshot with the one taken at the
 * last open or save. Files enter through openFile and take. Saving guards against outside edits by
 * checking the bytes last read or written (m_fileOnDisk, m_bytesOnDisk).
 */
#include "gui/config_window.h"

#include "gui/apply_dialog.h"
#include "gui/assets.h"

#include "core/document/config_reader.h"
#include "core/document/config_save.h"
#include "core/document/other_lines.h"
#include "core/document/value_commands.h"
#include "core/message_text.h"
#include "core/settings/rotation_text.h"
#include "core/settings/setting_tool_tips.h"
#include "core/table_text.h"
#include "core/titles/control_binding.h"
#include "core/values/setting_defaults.h"
#include "forms/form_widgets.h"
#include "gui/control_names.h"
#include "gui/failure_message.h"
#include "gui/finding_markers.h"
#include "gui/kind_controls.h"
#include "gui/open_dialog.h"
#include "gui/other_lines_window.h"
#include "gui/password_box.h"
#include "gui/rotation_dialog.h"
#include "gui/rotation_note.h"
#include "gui/unsaved_changes.h"
#include "gui/unset_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QShortcut>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <limits>
#include <vector>

namespace tarnex {
namespace {

// The config file that a drag brings: one local file named *.cfg.
QString droppedConfig(const QMimeData *data)
{
    // Accepts exactly one URL, a local file ending in .cfg in any case: a drag of FOO.CFG is
    // taken, while a drag of two files or of a web link gives an empty name and is refused.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive))
        return {};
    return url.toLocalFile();
}

} // namespace

ConfigWindow::ConfigWindow(const ConfigWindowSetup &setup, QWidget *parent)
    : FormWindow(setup.window, parent), m_title(setup.title)
{
    // A box holds a text of any length: lift the line editor's own limit of
    // 32767 characters, which would cut a long paste short.
    for (QWidget *widget : controls()) {
        // An editable combo box's inner line editor gets the same lifted limit.
        if (auto *box = qobject_cast<QLineEdit *>(widget))
            box->setMaxLength(std::numeric_limits<int>::max());
        else if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->lineEdit())
            combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    }
    // The banner, the buttons and the rotation label below are optional: a form without one of
    // these controls simply gets no wiring for it.
    if (auto *banner = control<PictureBox>(tableText(setup.bannerBox))) {
        banner->setPicture(bannerPicture());
        banner->setAccessibleName(QStringLiteral("Banner"));
        banner->setAccessibleDescription(bannerDescription());
    }
    for (const Binding &binding : setup.title.bindings) {
        if (binding.content == Content::Password)
            makeSecret(binding.control);
    }
    // Tips are matched to controls by name; a tip whose control the form lacks is skipped.
    const QHash<QString, QString> tips = settingToolTips(setup.title);
    for (auto tip = tips.cbegin(); tip != tips.cend(); ++tip) {
        if (QWidget *widget = control(tip.key()))
            widget->setToolTip(tip.value());
    }
    if (auto *exit = control<QPushButton>(tableText(kExitButton)))
        connect(exit, &QPushButton::clicked, this, &ConfigWindow::exitProgram);
    if (auto *save = control<QPushButton>(tableText(kSaveButton)))
        connect(save, &QPushButton::clicked, this, &ConfigWindow::save);
    if (auto *open = control<QPushButton>(tableText(kOpenButton)))
        connect(open, &QPushButton::clicked, this, &ConfigWindow::open);
    if (auto *otherLines = control<QPushButton>(tableText(kOtherLinesButton)))
        connect(otherLines, &QPushButton::clicked, this, &ConfigWindow::showOtherLines);
    // Before any file is opened, this leaves the button disabled and reading "Other Lines (0)...".
    updateOtherLinesButton();
    if (auto *rotation = control<QPushButton>(tableText(kRotationButton))) {
        if (const Binding *rotationBinding = bindingOfControl(m_title, kRotationKey)) {
            rotation->setToolTip(QStringLiteral("%1: %2; here their order, a game type per map and maps "
                                                "of your own")
                                     .arg(rotationBinding->variable, rotationBinding->meaning));
        }
        connect(rotation, &QPushButton::clicked, this, &ConfigWindow::editRotation);
    }
    if (auto *apply = control<QPushButton>(tableText(kApplyButton))) {
        apply->setToolTip(QStringLiteral("Compares the values in this window, saved or not, with a running server's "
                                         "and sets those that differ over its remote console"));
        connect(apply, &QPushButton::clicked, this, &ConfigWindow::applyToServer);
    }
    // The standard open and save key sequences do the same as the OPEN and SAVE buttons.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &ConfigWindow::open);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &ConfigWindow::save);
    setAcceptDrops(true);
    // Created before the change wiring and the first display, because both consult isUnset.
    m_unsetBoxes = new UnsetBoxes(*this, m_title, m_session.values());
    // The admin's changes reach the values before anything else hears of
    // them: the rotation's view and the markers read the values.
    followChangesOfControls();
    // A value changed in the session is shown in its control at once.
    m_session.setValueListener([this](const QString &control) { showValue(control); });
    showValues();
    followRotationView();
    // The bare caption is kept so showFileInCaption can put a file name in front of it each time.
    m_caption = windowTitle();
    // Takes the starting snapshot; only edits after this count as unsaved.
    markUnchanged();
    // Created after the first display. The filter skips controls left unset, because those show
    // defaults the file does not set.
    m_findingMarkers = new FindingMarkers(*this, m_title, m_session.values(),
                                          [this](const QString &control) { return !isUnset(control); });
    m_findingMarkers->refresh();
    connect(m_unsetBoxes, &UnsetBoxes::settingSet, this, [this](const Binding &binding) {
        // The box the admin set holds the new value; the others of the
        // setting show theirs again.
        for (const QString &control : controlsOfBinding(m_title, binding))
            takeValueOf(control);
        m_session.markChanged(binding);
        m_findingMarkers->refresh();
    });
    connect(m_unsetBoxes, &UnsetBoxes::leaveUnsetAsked, this, &ConfigWindow::leaveUnset);
}

// A map checkbox or game-type change is turned into rotation edits only when the admin makes it;
// m_settingControls filters out changes made while the window itself fills the controls.
void ConfigWindow::followRotationView()
{
    const ConfigTable &table = m_title.config;
    for (const MapRow &map : table.maps) {
        auto *check = control<QCheckBox>(tableText(map.check));
        if (!check)
            continue;
        connect(check, &QCheckBox::toggled, this, [this, &map] {
            if (!m_settingControls)
                followMapCheck(m_title.config, m_session.values(), map, listedGameTypeCode());
        });
    }
    // Holds the game type as it was before the next change, because followGameTypeChoice needs the
    // previous code. It is refreshed only after that call.
    m_listedCode = listedGameTypeCode();
    if (auto *list = control<QComboBox>(tableText(table.gameTypeCombo))) {
        connect(list, &QComboBox::currentTextChanged, this, [this] {
            if (!m_settingControls)
                followGameTypeChoice(m_title.config, m_session.values(), m_listedCode);
            m_listedCode = listedGameTypeCode();
            // Whether the map boxes show the rotation depends on the game type.
            showRotationNote();
        });
    }
}

QString ConfigWindow::listedGameTypeCode() const
{
    return tarnex::listedGameTypeCode(m_title.config, m_session.values(), m_session.remembered());
}

// The note is empty when the map boxes can express the rotation for the listed game type, and
// otherwise describes it. The marker check covers calls made before FindingMarkers exists.
void ConfigWindow::showRotationNote()
{
    const QString rotation = m_session.values().text(tableText(kRotationKey));
    const bool boxesShowAll = checkBoxesExpress(m_title.config, MapRotation::fromText(rotation), listedGameTypeCode());
    const QString note = boxesShowAll ? QString() : rotationNote(m_title, rotation);
    if (auto *label = control<QLabel>(tableText(kRotationNote)))
        label->setText(note);
    if (m_findingMarkers)
        m_findingMarkers->setRotationNote(note);
}

// Returns one caption per map row, with an empty string where the form has no checkbox, so indexes
// match m_title.config.maps.
QStringList ConfigWindow::mapCaptions() const
{
    QStringList captions;
    for (const MapRow &map : m_title.config.maps) {
        const auto *check = control<QCheckBox>(tableText(map.check));
        captions.append(check ? check->text() : QString());
    }
    return captions;
}

// The rotation text before editing is captured for comparison, so accepting an unchanged rotation
// writes nothing. The dialog deletes itself when closed.
void ConfigWindow::editRotation()
{
    const ConfigTable &table = m_title.config;
    const QString code = listedGameTypeCode();
    const QString before = rotationText(table, m_session.values(), code);
    auto *dialog = new RotationDialog(table, MapRotation::fromText(before), code, mapCaptions(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, before] {
        const QString edited = dialog->rotation().text();
        if (edited != before)
            setRotationText(m_title.config, m_session.values(), edited);
        updateModifiedMarker();
    });
    dialog->open();
}

// The callback runs each time the dialog asks, so each Compare or Apply sees the window's current,
// unsaved values. It gives empty bytes together with a reason when they cannot be produced.
void ConfigWindow::applyToServer()
{
    auto *dialog = new ApplyDialog(m_title, [this] {
        WindowConfig config;
        config.bytes = bytesToSave(config.problem);
        return config;
    }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void ConfigWindow::makeSecret(const QString &name)
{
    if (auto *box = control<QLineEdit>(name))
        maskWithReveal(box);
}

// Returns false when the name dialog is cancelled, when the save fails, or when running commands
// block it; callers such as mayLeave rely on this. A warning is reported but still counts as
// saved. On success the new disk state, caption, baseline snapshot and other lines are updated.
bool ConfigWindow::save()
{
    const QString fileName = m_saveDialog.ask(this);
    if (fileName.isEmpty())
        return false; // cancelled: nothing is read, written or changed
    // A save to the file the window opened or last saved finds the bytes it
    // left there, or saves nothing: another program's changes stay.
    const QString savedFileName = QFileInfo(fileName).absoluteFilePath();
    SaveGuard guard;
    // Only a save to the same absolute path as the last open or save expects the earlier bytes;
    // saving under a new name has nothing to compare with.
    if (savedFileName == m_fileOnDisk)
        guard.expectedBytes = m_bytesOnDisk;
    const SaveResult saved = m_session.save(fileName, guard, [this](const QList<ValueRunningCommands> &running) {
        return runningCommandsProblem(running);
    });
    if (!saved.saved) {
        reportSaveFailure(this, fileName, saved.problem);
        return false;
    }
    if (!saved.warning.isEmpty())
        reportSaveWarning(this, fileName, saved.warning);
    m_fileOnDisk = savedFileName;
    m_bytesOnDisk = m_session.savedBytes();
    showFileInCaption(fileName);
    markUnchanged();
    updateOtherLines();
    return true;
}

// Gives empty bytes when writing stops early or any value would run commands, with the reason in
// problem. Otherwise problem ends up empty and the bytes are returned.
QByteArray ConfigWindow::bytesToSave(QString &problem)
{
    WriteResult written;
    QList<ValueRunningCommands> running;
    const QByteArray bytes = m_session.bytesToSave(&written, &running);
    if (!written.completed) {
        problem = written.problem;
        return {};
    }
    problem = runningCommandsProblem(running);
    return problem.isEmpty() ? bytes : QByteArray();
}

// One message per value found, separated by a blank line. A variable without a binding gets an
// empty label.
QString ConfigWindow::runningCommandsProblem(const QList<ValueRunningCommands> &running) const
{
    QStringList reasons;
    for (const ValueRunningCommands &found : running) {
        // A variable of the other lines is named alone.
        const QString label = found.binding ? captionOf(found.binding->control, found.binding->variable) : QString();
        reasons.append(valueRunningCommandsMessage(label, found));
    }
    return reasons.join(QStringLiteral("\n\n"));
}

// The open dialog starts from the file last opened or saved, and the admin is asked about unsaved
// changes before the switch.
void ConfigWindow::open()
{
    const QString fileName = OpenDialog::ask(this, m_saveDialog.lastFileName());
    if (!fileName.isEmpty())
        openFile(fileName, AskFirst::Yes);
}

// Asks this window first, then every other visible ConfigWindow. A window with changes is brought
// forward before its question so the admin sees which one is meant. The first refusal stops the
// exit; the program ends only after all have agreed.
void ConfigWindow::exitProgram()
{
    QList<ConfigWindow *> windows{this};
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *other = qobject_cast<ConfigWindow *>(widget);
        if (other && other != this && other->isVisible())
            windows.append(other);
    }
    for (ConfigWindow *window : windows) {
        if (window != this && window->hasUnsavedChanges()) {
            window->raise();
            window->activateWindow();
        }
        if (!window->mayLeave(QStringLiteral("Save them before the program ends?")))
            return;
    }
    QCoreApplication::exit(0);
}

void ConfigWindow::closeEvent(QCloseEvent *event)
{
    if (!mayLeave(QStringLiteral("Save them before the window closes?"))) {
        event->ignore();
        return;
    }
    FormWindow::closeEvent(event);
}

// True whenever any entry of the current snapshot differs from the one taken at the last open or
// save.
bool ConfigWindow::hasUnsavedChanges() const
{
    return settingsState() != m_unchangedState;
}

// Save counts as leaving only if save() succeeds, so a cancelled or failed save keeps the window.
// Discard allows leaving, Cancel does not.
bool ConfigWindow::mayLeave(const QString &leaving)
{
    if (!hasUnsavedChanges())
        return true;
    // Named by its title and its file: the first-title window shares its
    // caption with the credits window.
    const QString window = QStringLiteral("the %1 window").arg(titleName(m_title));
    const QString text =
        m_shownFile.isEmpty()
            ? QStringLiteral("The settings in %1 have changes that are not saved.\n\n%2").arg(window, leaving)
            : QStringLiteral("The settings in %1 (%2) have changes that are not saved.\n\n%3")
                  .arg(window, QDir::toNativeSeparators(m_shownFile), leaving);
    switch (askAboutUnsavedChanges(this, text)) {
    case UnsavedChoice::Save:
        return save();
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        break;
    }
    return false;
}

// Keys are the rotation key, "other lines", and each checkbox, line edit or combo box; other
// controls do not count. An unset checked box records "unset:1", so setting it to the value it
// showed still counts as a change.
QHash<QString, QString> ConfigWindow::settingsState() const
{
    QHash<QString, QString> state;
    // The rotation's order and game types, which no box shows.
    const SettingsAccess &values = m_session.values();
    state.insert(tableText(kRotationKey), values.text(tableText(kRotationKey)));
    // The values given in the other lines, and the variables removed there.
    const OpenedConfig *opened = m_session.opened();
    state.insert(QStringLiteral("other lines"), opened ? otherLineEdits(opened->document()) : QString());
    for (auto widget = controls().cbegin(); widget != controls().cend(); ++widget) {
        // An unset box differs from a box set to the value it stands for.
        const QString unset = isUnset(widget.key()) ? QStringLiteral("unset:") : QString();
        if (qobject_cast<QCheckBox *>(widget.value()))
            state.insert(widget.key(), unset + (values.isChecked(widget.key()) ? QStringLiteral("1") : QStringLiteral("0")));
        else if (qobject_cast<QLineEdit *>(widget.value()) || qobject_cast<QComboBox *>(widget.value()))
            state.insert(widget.key(), unset + values.text(widget.key()));
    }
    return state;
}

void ConfigWindow::markUnchanged()
{
    m_unchangedState = settingsState();
    updateModifiedMarker();
}

// A name containing [*] would otherwise be taken for the modified marker. Doubling it keeps it
// literal: a[*].cfg is written a[*][*].cfg before the marker and the caption are added.
void ConfigWindow::showFileInCaption(const QString &fileName)
{
    m_shownFile = QFileInfo(fileName).absoluteFilePath();
    // "[*]" is the modified marker's place; one that the name holds itself
    // is written twice to show as it stands.
    QString name = QFileInfo(fileName).fileName();
    name.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(QString::fromUtf16(u"%1[*] \u2014 %2").arg(name, m_caption));
    updateModifiedMarker();
}

// Without a file shown there is no [*] in the caption, so no marker is set.
void ConfigWindow::updateModifiedMarker()
{
    if (!m_shownFile.isEmpty())
        setWindowModified(hasUnsavedChanges());
}

// The file is read before asking about unsaved changes, so an unreadable file reports its failure
// without asking and without touching the window.
bool ConfigWindow::openFile(const QString &fileName, AskFirst askFirst)
{
    OpenedConfig opened = m_session.read(fileName);
    if (!opened.isOk()) {
        reportOpenFailure(this, fileName, opened.problem());
        return false;
    }
    if (askFirst == AskFirst::Yes
        && !mayLeave(QStringLiteral("Save them before %1 is opened?")
                         .arg(QDir::toNativeSeparators(QFileInfo(fileName).fileName()))))
        return false;
    take(fileName, std::move(opened));
    return true;
}

// Inside the block, Batch holds back the markers' refresh until all values are in place. The unset
// controls are gathered while opened is still valid, before it is moved into the session. After
// the block, the caption, disk state, baseline snapshot, last file name and other lines follow the
// new file, and the opening notes are given last.
void ConfigWindow::take(const QString &fileName, OpenedConfig opened)
{
    {
        // One look at the values once all of them are in place.
        const FindingMarkers::Batch batch(*m_findingMarkers);
        m_findingMarkers->setEncoding(opened.document().encoding());
        // Nothing of a file opened before or of the admin's typing stays.
        m_unsetBoxes->setAll();
        m_findingMarkers->setLineFindings(opened.reading().findings);
        // A setting the file does not set stands for the window's default.
        QStringList unsetControls;
        for (const Binding &binding : m_title.bindings) {
            if (!opened.fileSets(binding))
                unsetControls.append(controlsOfBinding(m_title, binding));
        }
        // The defaults, then what the file sets.
        m_session.take(std::move(opened));
        showValues();
        m_unsetBoxes->unsetBoxesOf(unsetControls);
    }
    m_unsetBoxes->offerLeavingUnset(true);
    showFileInCaption(fileName);
    m_fileOnDisk = m_shownFile;
    m_bytesOnDisk = m_session.opened()->document().bytes(); // as read: nothing is edited yet
    markUnchanged();
    m_saveDialog.setLastFileName(m_shownFile);
    if (m_otherLines)
        m_otherLines->showLines(m_shownFile);
    updateOtherLinesButton();
    tellOpenNotes(fileName);
}

// Returns silently unless the file seems to belong to the other title or shows values differently.
// The open-elsewhere offer appears only when every sign points to the other title, and accepting
// it emits openInOtherTitleWindow.
void ConfigWindow::tellOpenNotes(const QString &fileName)
{
    const ConfigReading &reading = m_session.opened()->reading();
    const qsizetype shownDifferently = reading.shownDifferentlyCount();
    if (reading.otherTitle.isEmpty() && shownDifferently == 0)
        return;
    // Where every sign points to the other title, its window is one click away.
    const QString offer = reading.onlyOtherTitle
                              ? QStringLiteral("Open in the %1 window").arg(titleName(otherTitleOf(m_title)))
                              : QString();
    if (reportOpenNotes(this, fileName, reading.otherTitle, int(shownDifferently), reading.shownDifferentlyNotes(),
                        offer))
        emit openInOtherTitleWindow(m_shownFile);
}

// Loads only the default rows of the controls being left unset, and for a rotation kind also
// empties the rotation text. The session forgets the setting after the boxes show the defaults.
void ConfigWindow::leaveUnset(const Binding &binding)
{
    // The boxes stand for the window's defaults, as they do for a setting
    // that the file, opened again once saved, does not set.
    const QStringList controls = controlsLeftUnset(m_title, binding);
    std::vector<DefaultRow> defaults;
    for (const DefaultRow &row : m_title.defaults) {
        if (controls.contains(tableText(row.control)))
            defaults.push_back(row);
    }
    {
        const FindingMarkers::Batch batch(*m_findingMarkers);
        tarnex::loadDefaults(defaults, m_session.values());
        if (kindControls(binding.kind).rotation)
            m_session.values().setText(tableText(kRotationKey), QString());
        m_unsetBoxes->unsetBoxesOf(controls);
    }
    m_session.leaveUnset(binding);
    updateModifiedMarker();
}

// False before UnsetBoxes exists, so calls made during construction treat every control as set.
bool ConfigWindow::isUnset(const QString &control) const
{
    return m_unsetBoxes && m_unsetBoxes->isUnset(control);
}

// The count is the number of other-line rows in the opened file; without a file it shows 0 and is
// disabled. The warning icon and tooltip appear when any variable row has a finding.
void ConfigWindow::updateOtherLinesButton()
{
    auto *button = control<QPushButton>(tableText(kOtherLinesButton));
    if (!button)
        return;
    // A file opened may get variables of its own even where it has none yet.
    const OpenedConfig *opened = m_session.opened();
    const QList<OtherLineRow> rows = opened ? otherLineRows(opened->document()) : QList<OtherLineRow>();
    button->setText(QStringLiteral("Other Lines (%1)...").arg(rows.size()));
    button->setEnabled(opened != nullptr);
    // The warning sign of a box for a value there that the server will misread.
    const bool misread = std::any_of(rows.cbegin(), rows.cend(), [opened](const OtherLineRow &row) {
        return row.kind == OtherLineRow::Kind::Variable
            && !otherVariableFindings(opened->document(), row.name, row.value).isEmpty();
    });
    button->setIcon(misread ? warningIcon() : QIcon());
    button->setToolTip(misread ? QStringLiteral("A value in the other lines will be read differently by the "
                                                "server: see the marked row")
                               : QString());
}

void ConfigWindow::updateOtherLines()
{
    if (m_otherLines)
        m_otherLines->refresh();
    updateOtherLinesButton();
}

OtherLinesWindow *ConfigWindow::otherLinesWindow() const
{
    return m_otherLines;
}

// Created once on first use and then kept. Its edits update the button and the modified marker.
// Every call reloads the lines for the current file and brings the window to the front.
void ConfigWindow::showOtherLines()
{
    if (!m_otherLines) {
        // Its edits are held in the opened file until SAVE, as a box's are.
        m_otherLines = new OtherLinesWindow(
            {m_title, [this] { return m_session.opened(); },
             [this](const Binding &binding) { return captionWithoutColon(captionOf(binding.control, binding.label)); }},
            this);
        connect(m_otherLines, &OtherLinesWindow::edited, this, [this] {
            updateOtherLinesButton();
            updateModifiedMarker();
        });
    }
    m_otherLines->showLines(m_shownFile);
    m_otherLines->show();
    m_otherLines->raise();
    m_otherLines->activateWindow();
}

// Accepting only a single .cfg file makes the cursor refuse any other drag.
void ConfigWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedConfig(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The drop is checked again, because the event carries its own data; it then opens like OPEN,
// asking about unsaved changes first.
void ConfigWindow::dropEvent(QDropEvent *event)
{
    const QString fileName = droppedConfig(event->mimeData());
    if (fileName.isEmpty())
        return;
    event->acceptProposedAction();
    openFile(fileName, AskFirst::Yes);
}

} // namespace tarnex
