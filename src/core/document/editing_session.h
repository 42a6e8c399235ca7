#pragma once

#include "core/document/config_save.h"
#include "core/titles/config_layout.h"
#include "core/document/opened_config.h"
#include "core/document/value_commands.h"
#include "core/settings/setting_findings.h"
#include "core/values/settings_access.h"
#include "core/titles/title.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tarnex {

// One config being edited, in a window or by a command: a title, the values
// of its settings with the values kept from save to save, and the file
// opened, if any. The values are the title's defaults, then what the opened
// file sets, then the changes made since; a save writes the opened file
// edited in place (only what changed), or a new file from the title's table
// when none is open.
//
// The session holds the values; a window shows them in its controls, puts
// the admin's typing into them and follows what the session changes through
// setValueListener().
class EditingSession {
public:
    // A new config of the title, its values the defaults.
    explicit EditingSession(const Title &title);
    EditingSession(const EditingSession &) = delete;
    EditingSession &operator=(const EditingSession &) = delete;

    const Title &title() const { return *m_title; }
    SettingsAccess &values() { return m_values; }
    const SettingsAccess &values() const { return m_values; }
    // A list's choices (see setItems); empty for a control that is no list.
    QStringList items(const QString &control) const { return m_values.items(control); }
    // Called with a control's name after each change of its value, by the
    // session or through values(). startNew() and take() first clear every
    // value without a call: whoever shows them reads them all afterwards.
    void setValueListener(SettingsMap::Listener listener) { m_values.setListener(std::move(listener)); }
    RememberedValues &remembered() { return m_remembered; }
    const RememberedValues &remembered() const { return m_remembered; }

    // A new config: the defaults in place (a control without a default has
    // no value), no values kept from a save, no file open.
    void startNew();

    // Reads a config file, or bytes that hold one, as the title's. Nothing
    // of the session changes here: take() puts it in place.
    OpenedConfig read(const QString &path) const;
    OpenedConfig readBytes(const QByteArray &bytes) const;
    // Puts a config that could be read in place: the defaults, then what the
    // file sets. The reading's notes and findings stay with opened().
    void take(OpenedConfig opened);
    // read() and take() in one step; false, with the reason in `problem`,
    // when the file cannot be read (and nothing changes).
    bool open(const QString &path, QString *problem = nullptr);
    bool openBytes(const QByteArray &bytes, QString *problem = nullptr);

    // The file opened (as last saved); null for a new config.
    const OpenedConfig *opened() const { return m_opened ? &*m_opened : nullptr; }
    // The same, for editing its other lines directly.
    OpenedConfig *opened() { return m_opened ? &*m_opened : nullptr; }

    // Whether a save writes the setting: always for a new config; for an
    // opened file, when the file sets it or it was changed since.
    bool writes(const Binding &binding) const;
    // What a save writes for the setting now; nothing when it does not
    // write it.
    std::optional<QString> value(const Binding &binding) const;

    // Gives a setting a value, as the command line's NAME=VALUE: empty when
    // it took it, else why not. A save writes it even where the file sets it
    // with the same value in other words.
    QString change(const Binding &binding, const QString &value);
    // The value was put in place by the store's owner (a window's box): a
    // save writes the setting.
    void markChanged(const Binding &binding);
    // Gives a variable that no setting of the title holds a value in the
    // opened file.
    void changeOther(QStringView variable, const QString &value);
    // Removes every command of the opened file that sets the variable now;
    // gives how many it removed.
    qsizetype unset(QStringView variable);
    // Leaves a setting unset until it is changed again: the next save
    // removes every command of the opened file that sets it.
    void leaveUnset(const Binding &binding);

    // What the value rules find in the values a save writes, judged in the
    // opened file's code page.
    QList<SettingFinding> findings() const;

    // The bytes a save writes now. Runs the writer's steps over the values
    // first; when one fails, says why in `written` and gives no bytes.
    // `running`, when given, gets the values that would make the server run
    // commands of their own.
    QByteArray bytesToSave(WriteResult *written = nullptr, QList<ValueRunningCommands> *running = nullptr);
    // The opened file as bytesToSave() gives it, laid out again in the
    // tool's own lines (see OpenedConfig::rewrittenBytes).
    QByteArray rewrittenBytes(QStringView fileName, WriteResult *written = nullptr);

    // Says why bytes must not be saved; empty when they may.
    using RunningCommandsCheck = std::function<QString(const QList<ValueRunningCommands> &)>;
    // Saves bytesToSave() to `path` through the atomic save; a failure leaves
    // the file and the session as they were. The bytes saved are what the
    // next save edits and compares with.
    SaveResult save(const QString &path, const SaveGuard &guard = {}, const RunningCommandsCheck &check = {});
    // Saves bytes that bytesToSave() gave, once the caller has looked at them.
    SaveResult save(const QString &path, const QByteArray &bytes, const SaveGuard &guard = {});
    // The bytes the last save of this session wrote; empty before.
    const QByteArray &savedBytes() const { return m_savedBytes; }

private:
    // take() for a file that could be read; else the reason in `problem`.
    bool takeIfRead(OpenedConfig opened, QString *problem);
    // The opened file as a save edits it: with the settings left unset removed.
    OpenedConfig toSave() const;
    void saved(const QByteArray &bytes);

    const Title *m_title;
    SettingsMap m_values;
    RememberedValues m_remembered;
    std::optional<OpenedConfig> m_opened;
    QSet<const Binding *> m_leftUnset;
    QByteArray m_savedBytes;
};

} // namespace tarnex
