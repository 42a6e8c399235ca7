#include "gui/first_title_window.h"

#include "gui/control_names.h"
#include "gui/first_title_layout.h"

namespace tarnex {
namespace {

constexpr const char16_t *kSecretBoxes[] = {u"Text2", u"Text4"};

} // namespace

FirstTitleWindow::FirstTitleWindow(QWidget *parent)
    : ConfigWindow({first_title::windowSpec(), firstTitle(), kFirstTitleBanner, kSecretBoxes}, parent)
{
}

} // namespace tarnex
