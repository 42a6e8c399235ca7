#pragma once

#include <QString>
#include <QStringView>

namespace tarnex {

// How a config writes the line that sets one of its settings: the text
// before the value ("set sv_hostname ", "sv_pure ") and whether the value
// stands in double quotes.
struct SetLineForm {
    QStringView prefix;
    bool quoted = true;
};

// What a config document asks of the config it edits: the settings it
// holds, each by an index from 0 in the order of its lines, and the other
// variables the server holds from the start.
class DocumentVariables {
public:
    virtual ~DocumentVariables() = default;
    virtual qsizetype settingCount() const = 0;
    // The setting a variable sets, its name compared as the server compares
    // names (sameName); -1 for none.
    virtual qsizetype settingIndex(QStringView variable) const = 0;
    // The setting's variable as the config writes it: "sv_maxPing".
    virtual QString settingName(qsizetype setting) const = 0;
    // How a line the document adds sets the setting.
    virtual SetLineForm setLineForm(qsizetype setting) const = 0;
    // Whether the server holds a variable that is no setting of the config
    // before any line runs.
    virtual bool isCommonVariable(QStringView variable) const = 0;
};

} // namespace tarnex
