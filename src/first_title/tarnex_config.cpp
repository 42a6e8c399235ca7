/*
 * Builds the first-title window by handing ConfigWindow this title's layout, defaults, config
 * table, picture control and two secret boxes.
 */
#include "tarnex_config.h"

#include "config_table.h"
#include "settings_table.h"
#include "window_layout.h"


namespace tarnex {
namespace {

// Text2 and Text4 are the rconpassword and sv_privatepassword boxes in kLines.
constexpr const char16_t *kSecretBoxes[] = {u"Text2", u"Text4"};

} // namespace

Tarnex_Config::Tarnex_Config(QWidget *parent)
    : ConfigWindow({first_title::windowSpec(), first_title::defaults(),
                    first_title::configTable(), u"Picture1", kSecretBoxes},
                   parent)
{
}

} // namespace tarnex
