#include "gui/second_title_window.h"

#include "core/titles/second_title/controls.h"
#include "gui/accessible_names.h"
#include "gui/control_names.h"
#include "gui/second_title_layout.h"

namespace tarnex {
namespace {

using namespace second_title::controls;

// Two lists among the server toggles: the one beside "Friendly Fire" has no
// label, and the "Quality:" beside the other is the quality of "Voice".
constexpr NamedBy kNamedBy[] = {
    {kFriendlyFireModeList, kFriendlyFireCheck, u"Mode"},
    {kVoiceQualityList, kVoiceCheck},
};

} // namespace

SecondTitleWindow::SecondTitleWindow(QWidget *parent)
    : ConfigWindow({second_title::windowLayout(), secondTitle(), kSecondTitleBanner},
                   parent)
{
    nameForScreenReaders(*this, screenReaderSetup());
}

ScreenReaderSetup SecondTitleWindow::screenReaderSetup()
{
    return {kNamedBy};
}

} // namespace tarnex
