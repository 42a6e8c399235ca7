#pragma once

#include <QObject>

#include <memory>

namespace tarnex {

class About;
class Tarnex2_Config;
class Tarnex_Config;

// The life of the program: the credits window at start, the second-title
// window after its button, each window created once and reused.
class Shell : public QObject {
    Q_OBJECT
public:
    Shell();
    ~Shell() override;

    // Creates and shows the credits window, centred on the screen.
    void start();

    // "Enough Lets Go !": hides the credits window and shows the second-title
    // window, creating it (and running its load handler) the first time.
    void letsGo();

    // "First Title Config..." in the second-title window: shows the
    // first-title window, creating it (and running its load handler) the first
    // time, so that it keeps what was typed into it. The second-title window
    // stays open.
    void showFirstTitle();

    About *about() const { return m_about.get(); }
    Tarnex2_Config *secondTitle() const { return m_secondTitle.get(); }
    Tarnex_Config *firstTitle() const { return m_firstTitle.get(); }

private:
    std::unique_ptr<About> m_about;
    std::unique_ptr<Tarnex2_Config> m_secondTitle;
    std::unique_ptr<Tarnex_Config> m_firstTitle;
};

// Names the application, so its settings land in the platform's usual place.
void setApplicationIdentity();

} // namespace tarnex
