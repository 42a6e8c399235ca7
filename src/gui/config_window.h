#pragma once

#include "core/file/config_writer.h"
#include "core/settings/settings_access.h"
#include "core/titles/title.h"
#include "forms/form_window.h"
#include "gui/save_dialog.h"


namespace tarnex {

class FindingMarkers;

// What sets one configuration window apart from the other.
struct ConfigWindowSetup {
    const WindowLayout &window;
    const Title &title;
    const char16_t *bannerBox; // the picture box that shows the banner
};

// A configuration window: its settings are the state of its controls, its
// SAVE button writes them to a config file and its EXIT button ends the
// program.
class ConfigWindow : public FormWindow, public SettingsAccess {
    Q_OBJECT
public:
    explicit ConfigWindow(const ConfigWindowSetup &setup, QWidget *parent = nullptr);

    const Title &title() const { return m_title; }

    // Puts every setting's default in place. Runs once, when the window is
    // created.
    void loadDefaults();
    // SAVE: asks for a file name and writes the config; a failure is told in
    // a message box and leaves the file as it was.
    void save();
    // OPEN: asks for a config file and reads it into the window.
    void open();
    // Reads a config file into the window, all or nothing: a file that cannot
    // be read changes nothing and is told in a message box; lines that have no
    // place in the window are told too. The file's name is what the next SAVE
    // offers. False when the file could not be read.
    bool openFile(const QString &fileName);

    SaveDialog &saveDialog() { return m_saveDialog; }
    const RememberedValues &remembered() const { return m_remembered; }

    QString text(const QString &control) const override;
    bool isChecked(const QString &control) const override;
    void setText(const QString &control, const QString &text) override;
    void setChecked(const QString &control, bool checked) override;
    void setItems(const QString &control, const QStringList &items) override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void makeSecret(const QString &control);

    const Title &m_title;
    SaveDialog m_saveDialog;
    FindingMarkers *m_findingMarkers = nullptr;
    RememberedValues m_remembered;
};

} // namespace tarnex
