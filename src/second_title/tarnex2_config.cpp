#include "tarnex2_config.h"

#include "config_table.h"
#include "settings_table.h"
#include "window_layout.h"


namespace tarnex {
namespace {

constexpr const char16_t *kSecretBoxes[] = {u"Text2", u"Text4"};

// The list on the "Friendly Fire" row is not written to the config.
const QPair<const char16_t *, const char16_t *> kOtherToolTips[] = {
    {u"Combo2", u"Sets no console variable: this list is not written to the config; "
                u"Friendly Fire sets scr_friendlyfire"},
};

} // namespace

Tarnex2_Config::Tarnex2_Config(QWidget *parent)
    : ConfigWindow({second_title::windowSpec(), second_title::defaults(),
                    second_title::configTable(), u"Picture2", kSecretBoxes, kOtherToolTips},
                   parent)
{
}

} // namespace tarnex
