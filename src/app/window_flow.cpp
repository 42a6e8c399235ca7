/*
 * Drives the program's windows in order: start shows the credits window, its go-on signal leads to
 * the second-title window, and that window's first-title button leads to the first-title window.
 * Each configuration window is created on first show and then kept. A request from either one to
 * open a file in the other title's window shows that window first, then opens the file there.
 */
#include "app/window_flow.h"

#include "core/application_identity.h"
#include "core/identity.h"
#include "gui/assets.h"
#include "gui/control_names.h"
#include "gui/credits_window.h"
#include "gui/first_title_window.h"
#include "gui/second_title_window.h"

#include <QGuiApplication>
#include <QPushButton>

namespace tarnex {

// Defined here and not in the header because the unique_ptr members need the complete window
// types, included above, to be destroyed.
WindowFlow::WindowFlow() = default;
WindowFlow::~WindowFlow() = default;

void WindowFlow::start()
{
    m_credits = std::make_unique<CreditsWindow>();
    connect(m_credits.get(), &CreditsWindow::goOnClicked, this, &WindowFlow::showSecondTitle);
    m_credits->show();
}

void WindowFlow::showSecondTitle()
{
    // Relies on start having run first; before that m_credits is null.
    m_credits->hide();
    if (!m_secondTitle) {
        m_secondTitle = std::make_unique<SecondTitleWindow>();
        // When no button with that text is found, nothing is connected and the second-title window
        // gives no way to the first title.
        if (auto *firstTitle = m_secondTitle->control<QPushButton>(tableText(kFirstTitleButton)))
            connect(firstTitle, &QPushButton::clicked, this, &WindowFlow::showFirstTitle);
        connect(m_secondTitle.get(), &ConfigWindow::openInOtherTitleWindow, this, [this](const QString &fileName) {
            // Must come before openFile: on first use it is showFirstTitle that creates
            // m_firstTitle.
            showFirstTitle();
            m_firstTitle->openFile(fileName, ConfigWindow::AskFirst::Yes);
        });
    }
    m_secondTitle->show();
    m_secondTitle->raise();
    m_secondTitle->activateWindow();
}

void WindowFlow::showFirstTitle()
{
    if (!m_firstTitle) {
        m_firstTitle = std::make_unique<FirstTitleWindow>();
        connect(m_firstTitle.get(), &ConfigWindow::openInOtherTitleWindow, this, [this](const QString &fileName) {
            showSecondTitle();
            m_secondTitle->openFile(fileName, ConfigWindow::AskFirst::Yes);
        });
    }
    m_firstTitle->show();
    m_firstTitle->raise();
    m_firstTitle->activateWindow();
}

QPointer<FirstTitleWindow> WindowFlow::firstTitle() const
{
    return m_firstTitle.get();
}

void setApplicationIdentity()
{
    setCoreApplicationIdentity();
    // Ties the windows to the installed desktop entry (the task list finds the
    // entry's name and icon by it) and gives windows without an icon of their
    // own the application icon.
    QGuiApplication::setDesktopFileName(QLatin1String(kApplicationId));
    QGuiApplication::setWindowIcon(applicationIcon());
}

} // namespace tarnex
