#include "shell.h"

#include "about_window.h"
#include "assets.h"
#include "first_title/tarnex_config.h"
#include "second_title/tarnex2_config.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>

namespace tarnex {

Shell::Shell() = default;
Shell::~Shell() = default;

void Shell::start()
{
    m_about = std::make_unique<About>();
    connect(m_about.get(), &About::Command1_Click, this, &Shell::letsGo);
    m_about->show();
}

void Shell::letsGo()
{
    m_about->hide();
    if (!m_secondTitle) {
        m_secondTitle = std::make_unique<Tarnex2_Config>();
        if (auto *firstTitle = m_secondTitle->control<QPushButton>(QStringLiteral("Command3")))
            connect(firstTitle, &QPushButton::clicked, this, &Shell::showFirstTitle);
    }
    m_secondTitle->show();
    m_secondTitle->raise();
    m_secondTitle->activateWindow();
}

void Shell::showFirstTitle()
{
    if (!m_firstTitle)
        m_firstTitle = std::make_unique<Tarnex_Config>();
    m_firstTitle->show();
    m_firstTitle->raise();
    m_firstTitle->activateWindow();
}

void setApplicationIdentity()
{
    // Organisation and application name place the settings where the platform
    // keeps them: ~/.config/Quorlin/Tarnex Config.conf on Linux, the registry
    // under HKEY_CURRENT_USER\Software\Quorlin on Windows, a preferences list
    // named from the reversed domain on macOS.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorlin"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quorlin.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnex Config"));
    // The one version number of the build, from the project's CMake version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNEX_VERSION));
    // Ties the windows to the installed desktop entry (the task list finds the
    // entry's name and icon by it) and gives windows without an icon of their
    // own the application icon.
    QGuiApplication::setDesktopFileName(applicationId());
    QGuiApplication::setWindowIcon(applicationIcon());
}

} // namespace tarnex
