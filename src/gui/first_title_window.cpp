#include "gui/first_title_window.h"

#include "gui/accessible_names.h"
#include "gui/control_names.h"
#include "gui/first_title_layout.h"

namespace tarnex {
namespace {

// The game-type limits stand in columns under their game type's heading,
// with no frame around them.
constexpr NamedBy kHeadings[] = {
    {u"Text8", u"Label16"},  {u"Text9", u"Label16"},  {u"Text10", u"Label16"},
    {u"Text11", u"Label16"}, {u"Text12", u"Label16"}, // Search and Destroy
    {u"Text22", u"Label33"}, {u"Text23", u"Label33"}, // Team Deathmatch
    {u"Text24", u"Label36"}, {u"Text25", u"Label36"}, // Deathmatch
    {u"Text13", u"Label23"}, {u"Text14", u"Label23"}, {u"Text15", u"Label23"},
    {u"Text16", u"Label23"}, {u"Text17", u"Label23"}, {u"Text18", u"Label23"}, // Retrieval
    {u"Text19", u"Label22"}, {u"Text20", u"Label22"}, {u"Text21", u"Label22"}, // Behind Enemy Lines
};

} // namespace

FirstTitleWindow::FirstTitleWindow(QWidget *parent)
    : ConfigWindow({first_title::windowLayout(), firstTitle(), kFirstTitleBanner}, parent)
{
    nameForScreenReaders(*this, {{}, kHeadings});
}

} // namespace tarnex
