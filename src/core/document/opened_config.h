#pragma once

#include "core/document/config_document.h"
#include "core/document/config_reader.h"
#include "core/document/config_writer.h"
#include "core/titles/title.h"
#include "core/values/settings_access.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tarnex {

// A config file opened for editing, in a window or on the command line: the
// document that keeps its text, what the reader placed from it, and which of
// the title's settings it sets. A save writes back only what changed since
// the file was opened: a changed setting where the file sets it last, a
// setting the file did not set (and the admin did) in a line the document
// adds (before the file's first map command).
// Every other byte stays as read; a setting the file does not set and the
// admin left alone is not written at all.
class OpenedConfig {
public:
    static OpenedConfig fromText(const Title &title, const ConfigText &text);
    static OpenedConfig fromBytes(const Title &title, const QByteArray &bytes);
    static OpenedConfig fromFile(const Title &title, const QString &path);

    bool isOk() const { return m_document.isOk(); }
    const QString &problem() const { return m_document.problem(); }
    const Title &title() const { return *m_title; }
    const ConfigDocument &document() const { return m_document; }
    // What the reader placed from the file as opened or last saved.
    const ConfigReading &reading() const { return m_reading; }

    // Puts what the file sets into the settings, as the reader placed it,
    // runs the writer's steps over them, and notes what a save would write
    // for each setting now: a later save writes a setting the file sets only
    // when its value differs from that.
    void applyTo(SettingsAccess &settings, RememberedValues &remembered);

    // Whether the file sets the binding's setting, or the admin has set it
    // since the file was opened.
    bool sets(const Binding &binding) const;
    // Whether the file itself sets it (and it is not unset).
    bool fileSets(const Binding &binding) const;
    // The admin gives a setting a value: a save writes it, where the file
    // sets it or, for one the file does not set, in a line the document adds.
    void markSet(const Binding &binding);
    // Gives a variable that no setting of the title holds a value: a save
    // writes it where the file sets it last, else in a line the document adds.
    void setOtherVariable(QStringView variable, const QString &value);
    // Removes every command of the file that sets a variable: a save leaves
    // it unset, a setting of the title included. Gives how many commands it
    // removes.
    qsizetype unset(QStringView variable);

    // The file that a save writes from the settings. Runs the writer's steps
    // first (the remembered values; with Auto Rate the rate box); when one
    // fails, says why in `result` and gives no bytes.
    QByteArray bytes(SettingsAccess &settings, RememberedValues &remembered, WriteResult *result = nullptr) const;
    // The same as the document edited, which says what each change writes;
    // when a step fails, the document as opened.
    ConfigDocument edited(SettingsAccess &settings, RememberedValues &remembered, WriteResult *result = nullptr) const;

    // The file as bytes() gives it, written again in the tool's own layout
    // so that the server runs the same from it (see rewrittenConfig): the
    // settings it sets in the layout's lines, its other commands kept. When
    // that cannot be done, or a step fails, says why in `result` (a line of
    // the file as "NAME:LINE: ", with `fileName` as given) and gives no bytes.
    QByteArray rewrittenBytes(SettingsAccess &settings, RememberedValues &remembered, QStringView fileName,
                              WriteResult *result = nullptr) const;

    // The same file once saved: the saved bytes are what the next save
    // compares with, and the settings it set are the file's from now on.
    OpenedConfig saved(const QByteArray &savedBytes, const SettingsAccess &settings,
                       const RememberedValues &remembered) const;

private:
    OpenedConfig(const Title &title, ConfigDocument document, ConfigReading reading);
    qsizetype indexOf(const Binding &binding) const;
    // The writer's steps over the settings, the voice quality taken from its
    // list whenever a save writes the file's quality line.
    WriteResult settle(SettingsAccess &settings, RememberedValues &remembered) const;
    // What a save would write for each binding from the settings as they stand.
    void noteWrittenValues(const SettingsAccess &settings, const RememberedValues &remembered);

    const Title *m_title;
    ConfigDocument m_document;
    ConfigReading m_reading;
    std::vector<bool> m_fileSets;     // by binding
    std::vector<bool> m_adminSets;    // by binding: set since the file was opened
    std::vector<QString> m_written;   // by binding: what a save wrote for it when opened
};

} // namespace tarnex
