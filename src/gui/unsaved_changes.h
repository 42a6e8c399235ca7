#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tarnex {

// What the admin answers when a window whose settings changed since they
// were last opened or saved is about to be left.
enum class UnsavedChoice { Save, Discard, Cancel };

// Asks with Save, Discard and Cancel, modal to owner: `text` says what is
// about to happen. Closing the box is Cancel.
UnsavedChoice askAboutUnsavedChanges(QWidget *owner, const QString &text);

// Tests answer in place of the box: the function gets the owner and the text
// the box would show.
using UnsavedAnswer = std::function<UnsavedChoice(QWidget *owner, const QString &text)>;
void setUnsavedAnswerForTests(UnsavedAnswer answer);

} // namespace tarnex
