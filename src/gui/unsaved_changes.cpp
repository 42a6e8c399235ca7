/*
 * Asks the admin whether to save, discard or cancel before changed settings are left, with a modal
 * warning box or, once a test has stored one, with the stored answer function in the box's place.
 */
#include "gui/unsaved_changes.h"

#include "core/identity.h"

#include <QMessageBox>

namespace tarnex {
namespace {

UnsavedAnswer &answerForTests()
{
    // One answer for the whole process; it stays empty until a test sets one, and an empty
    // std::function tests false.
    static UnsavedAnswer answer;
    return answer;
}

} // namespace

void setUnsavedAnswerForTests(UnsavedAnswer answer)
{
    answerForTests() = std::move(answer);
}

UnsavedChoice askAboutUnsavedChanges(QWidget *owner, const QString &text)
{
    if (answerForTests())
        return answerForTests()(owner, text);
    QMessageBox box(QMessageBox::Warning, QLatin1String(kApplicationName), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChoice::Save;
    case QMessageBox::Discard:
        return UnsavedChoice::Discard;
    default:
        return UnsavedChoice::Cancel;
    }
}

} // namespace tarnex
