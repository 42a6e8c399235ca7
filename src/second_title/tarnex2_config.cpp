#include "tarnex2_config.h"

#include "config_table.h"
#include "settings_table.h"
#include "tool_tips.h"
#include "window_layout.h"

#include "shell/assets.h"

namespace tarnex {
namespace {

constexpr const char16_t *kSecretBoxes[] = {u"Text2", u"Text4"};

} // namespace

Tarnex2_Config::Tarnex2_Config(QWidget *parent)
    : ConfigWindow({second_title::windowSpec(), second_title::defaults(),
                    second_title::configTable(), kSecretBoxes, second_title::toolTips()},
                   parent)
{
    if (auto *banner = control<PictureBox>(QStringLiteral("Picture2")))
        banner->setPicture(bannerPicture());
}

} // namespace tarnex
