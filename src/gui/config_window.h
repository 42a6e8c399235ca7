#pragma once

#include "core/document/editing_session.h"
#include "core/document/config_reader.h"
#include "core/titles/config_layout.h"
#include "core/document/opened_config.h"
#include "core/titles/title.h"
#include "core/values/settings_access.h"
#include "forms/form_window.h"
#include "gui/save_dialog.h"

#include <QPointer>
#include <QSet>

#include <optional>

namespace tarnex {

class FindingMarkers;
class OtherLinesWindow;
class UnsetBoxes;

// What sets one configuration window apart from the other.
struct ConfigWindowSetup {
    const WindowLayout &window;
    const Title &title;
    const char16_t *bannerBox; // the picture box that shows the banner
};

// A configuration window: a view of its editing session, whose values its
// controls show and the admin's typing changes (the defaults, an opened
// file, the changes since); its SAVE button writes them to a config file and
// its EXIT button ends the program. After OPEN, SAVE edits the opened file: only what changed is
// written, the settings the file does not set stay unset (their boxes say
// so) until the admin sets them, and the file's other lines stay as they
// are, but for the values given to them in "Other Lines (N)...", which lists
// them and holds its edits until SAVE as a box does. Leaving settings that
// changed since they were last opened or saved (EXIT, closing the window,
// opening another file) asks first whether to save them.
class ConfigWindow : public FormWindow {
    Q_OBJECT
public:
    explicit ConfigWindow(const ConfigWindowSetup &setup, QWidget *parent = nullptr);

    const Title &title() const { return m_title; }

    // SAVE: asks for a file name and writes the config; a failure is told in
    // a message box and leaves the file as it was. True when the file was
    // written.
    bool save();
    // OPEN: asks for a config file and reads it into the window, once changed
    // settings are saved or given up.
    void open();
    // EXIT: ends the program once the changed settings of every open
    // configuration window, this one first, are saved or given up.
    void exitProgram();
    // Whether a setting changed since the defaults were put in place or a
    // file was last opened or saved.
    bool hasUnsavedChanges() const;
    // The file the window holds since the last OPEN or SAVE; empty before.
    // The caption names it ("server.cfg — Quorlin Tarnex2 Config"), with the
    // modified marker while there are unsaved changes.
    QString fileName() const { return m_shownFile; }
    // Reads a config file into the window, all or nothing: a file that cannot
    // be read changes nothing and is told in a message box; values that the
    // window shows differently from what the server reads are told too, and
    // so is a file that looks like the other title's. The file's name is what
    // the next SAVE offers. With AskFirst::Yes (a file the admin chose) a file
    // that can be read is taken only once the changed settings may be left.
    // False when the file was not opened.
    enum class AskFirst { No, Yes };
    bool openFile(const QString &fileName, AskFirst askFirst = AskFirst::No);
    // Whether a box stands for a setting that the opened file does not set.
    bool isUnset(const QString &control) const;
    // "Leave unset (server default)" of a box's context menu: its boxes show
    // the setting unset, standing for the window's default, and the next
    // SAVE removes every command of the opened file that sets it.
    void leaveUnset(const Binding &binding);
    // The list of the opened file's lines that the window has no box for.
    void showOtherLines();
    // The list once shown; null before.
    OtherLinesWindow *otherLinesWindow() const;

    // "Edit Rotation...": opens the rotation editor on the rotation the window
    // holds; its OK puts the edited rotation in place.
    void editRotation();
    // "Apply to Server...": opens the dialog that gives the window's values,
    // as SAVE would write them now, to a running server.
    void applyToServer();

    SaveDialog &saveDialog() { return m_saveDialog; }
    const RememberedValues &remembered() const { return m_session.remembered(); }

    // The values the controls show, by control name; what is changed here
    // shows in the controls at once, as a change by the program (an unset
    // box stays unset and stands for the new value).
    SettingsAccess &values() { return m_session.values(); }
    const SettingsAccess &values() const { return m_session.values(); }

signals:
    // The admin chose to open a file that looks like the other title's config
    // in the other title's window.
    void openInOtherTitleWindow(const QString &fileName);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void makeSecret(const QString &control);
    // What the map boxes do not show of the rotation, on the Maps tab and in
    // the Edit Rotation button's tooltip and description.
    void showRotationNote();
    // The captions of the maps' check boxes, in the order of the title's maps.
    QStringList mapCaptions() const;
    // The control of that name shows its value, or stands for it when it is
    // unset; a value without a control shows where it is told (the rotation).
    void showValue(const QString &control);
    // Every control shows its value, one that has none showing none (an
    // empty box, a clear check box), as after the session started afresh.
    void showValues();
    // The value of that name becomes what its control shows, after the admin
    // changed it.
    void takeValueOf(const QString &control);
    // What every setting control holds, by control.
    QHash<QString, QString> settingsState() const;
    void markUnchanged();
    // The caption names the file that the window holds from now on.
    void showFileInCaption(const QString &fileName);
    // The caption's modified marker follows the unsaved changes, once the
    // caption names a file.
    void updateModifiedMarker();
    // The admin's changes go into the values and into the modified marker.
    void followChangesOfControls();
    // True when the settings may be left: nothing changed, or the admin saved
    // them (and the save succeeded) or gave them up. `leaving` says what
    // happens next, as the question's end.
    bool mayLeave(const QString &leaving);
    // Puts what was read from a file in place: the settings, the name the
    // next SAVE offers, and the notes on values shown differently.
    void take(const QString &fileName, OpenedConfig opened);
    // The notes of the file just opened, if there are any to tell.
    void tellOpenNotes(const QString &fileName);
    // The bytes SAVE writes: the opened file edited, or a new config. Empty
    // with the reason in `problem` when a step fails or a value would make
    // the server run a command of its own.
    QByteArray bytesToSave(QString &problem);
    // Why values that would make the server run commands of their own must
    // not be saved, naming each box; empty for none.
    QString runningCommandsProblem(const QList<ValueRunningCommands> &running) const;
    void updateOtherLinesButton();
    // The list of the other lines and its button follow the file as saved.
    void updateOtherLines();
    // The map check boxes and the game-type list as a view of the rotation:
    // what the admin changes in them changes the rotation.
    void followRotationView();
    QString listedGameTypeCode() const;

    const Title &m_title;
    SaveDialog m_saveDialog;
    FindingMarkers *m_findingMarkers = nullptr;
    UnsetBoxes *m_unsetBoxes = nullptr;
    // The file the window opened or saved last, and the bytes it held then.
    QString m_fileOnDisk;
    QByteArray m_bytesOnDisk;
    QPointer<OtherLinesWindow> m_otherLines;
    QHash<QString, QString> m_unchangedState;
    QString m_caption;   // the window's own caption, without a file
    QString m_shownFile; // the full name of the file the caption names
    bool m_settingControls = false; // the program, not the admin, is changing controls
    QString m_listedCode;           // the game type the list showed last
    // The values the controls show, the file opened if any, the bytes SAVE
    // writes.
    EditingSession m_session{m_title};
};

} // namespace tarnex
