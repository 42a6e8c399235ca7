#pragma once

#include "core/titles/title.h"
#include "core/values/settings_access.h"
#include "core/values/value_rules.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tarnex {

// A finding of the value rules on the value one control holds.
struct SettingFinding {
    QString control;  // the box that holds the value, or the rotation's key
    QString variable; // the console variable its line sets
    QString value;    // the value as typed
    Finding finding;
};

// What the server will misread in the settings of a title: the findings of
// every text box that a set line reads (a password box also when it holds
// the tool's built-in password) and of the map rotation, in the order of the
// file's lines, then the private slots against the player slots.
// `encoding` is the file's that the values go into (see valueFindings).
QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings,
                                      TextEncoding encoding = TextEncoding::Windows1252);

// The same for the boxes that hold a value of their own (`holdsValue`): a box
// that only stands for a value the file does not set is not judged, nor is
// the private slots' count against such a players box.
using HoldsValue = std::function<bool(const QString &control)>;
QList<SettingFinding> settingFindings(const Title &title, const SettingsAccess &settings,
                                      const HoldsValue &holdsValue,
                                      TextEncoding encoding = TextEncoding::Windows1252);

// What the server loses of a map rotation whose set line in the title's file
// is longer than it reads; none while the line fits.
std::optional<Finding> rotationCutFinding(const ConfigTable &table, QStringView rotation,
                                          TextEncoding encoding = TextEncoding::Windows1252);

// The findings of the settings with those of a file's lines (`lineFindings`:
// a line cut at the server's length limit, a value that the controls cannot
// show). A line's finding says what there is to say of its setting's value:
// the settings' findings of the same control give way to it.
QList<SettingFinding> withLineFindings(QList<SettingFinding> settingFindings,
                                       const QList<SettingFinding> &lineFindings);

} // namespace tarnex
