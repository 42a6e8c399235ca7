#include "shell.h"

#include "about_window.h"
#include "second_title/tarnex2_config.h"

#include <QCoreApplication>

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
    if (!m_secondTitle)
        m_secondTitle = std::make_unique<Tarnex2_Config>();
    m_secondTitle->show();
    m_secondTitle->raise();
    m_secondTitle->activateWindow();
}

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorlin"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quorlin.example"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarnex Config"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNEX_VERSION));
}

} // namespace tarnex
