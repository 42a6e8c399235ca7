#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace tarnex {

class CreditsWindow;
class SecondTitleWindow;
class FirstTitleWindow;

// The life of the program's windows: the credits window at start, the
// second-title window after its button, each window created once and reused.
// A config that one configuration window finds to be the other title's opens
// in the other window when the admin asks for it.
class WindowFlow : public QObject {
    Q_OBJECT
public:
    WindowFlow();
    ~WindowFlow() override;

    // Creates and shows the credits window, centred on the screen.
    void start();

    // "Enough Lets Go !": hides the credits window and shows the second-title
    // window, creating it (and putting its defaults in place) the first time.
    void showSecondTitle();

    // "First Title Config..." in the second-title window: shows the
    // first-title window, creating it (and putting its defaults in place) the
    // first time, so that it keeps what was typed into it. The second-title
    // window stays open.
    void showFirstTitle();

    CreditsWindow *credits() const { return m_credits.get(); }
    SecondTitleWindow *secondTitle() const { return m_secondTitle.get(); }
    // The first-title window as a guarded pointer: whoever keeps it sees it
    // turn null when the window is destroyed, so "the same window" stays
    // checkable after it is replaced.
    QPointer<FirstTitleWindow> firstTitle() const;

private:
    std::unique_ptr<CreditsWindow> m_credits;
    std::unique_ptr<SecondTitleWindow> m_secondTitle;
    std::unique_ptr<FirstTitleWindow> m_firstTitle;
};

// Names the application, so its settings land in the platform's usual place,
// and ties its windows to the desktop entry and the application icon.
void setApplicationIdentity();

} // namespace tarnex
