#include "gui/second_title_window.h"

#include "gui/accessible_names.h"
#include "gui/control_names.h"
#include "gui/second_title_layout.h"

namespace tarnex {
namespace {

// Two lists among the server toggles: the one beside "Friendly Fire" has no
// label, and the "Quality:" beside the other is the quality of "Voice".
constexpr NamedBy kNamedBy[] = {
    {u"Combo2", u"Check19", u"Mode"},
    {u"Combo3", u"Check3"},
};

} // namespace

SecondTitleWindow::SecondTitleWindow(QWidget *parent)
    : ConfigWindow({second_title::windowLayout(), secondTitle(), kSecondTitleBanner},
                   parent)
{
    nameForScreenReaders(*this, {kNamedBy});
}

} // namespace tarnex
