#pragma once

#include "core/settings/setting_findings.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

class QAction;
class QPushButton;

namespace tarnex {

class FormWindow;
class TabControl;

// Shows, as the admin types, what the server will misread: a warning marker
// inside each box whose value has a finding (its tooltip says what will
// happen and how to fix it), the same icon on "Edit Rotation..." for the map
// rotation, which has no box, and a warning icon beside the caption of each
// tab whose page holds such a box. Nothing is blocked: SAVE writes the values
// as typed.
class FindingMarkers : public QObject {
    Q_OBJECT
public:
    // Markers for the text boxes of `window` that hold the settings of
    // `title`; `settings` are their values (the window's editing session's).
    // `holdsValue` tells the boxes to judge: those that only stand for a
    // value the file does not set are not.
    FindingMarkers(FormWindow &window, const Title &title, const SettingsAccess &settings, HoldsValue holdsValue);

    // Looks at every value again and shows or hides the markers.
    void refresh();
    // The same, unless a Batch is open.
    void refreshUnlessBatched();

    // The findings of an opened file's lines (a line cut at the server's
    // length limit): each stands while its setting holds the value read
    // from that line, in place of what the value alone shows.
    void setLineFindings(QList<SettingFinding> findings);

    // The encoding of the file that the values go into: an opened UTF-8
    // file holds every character, a new or Windows-1252 file does not.
    void setEncoding(TextEncoding encoding);

    // What "Edit Rotation..." says of the rotation besides its findings (that
    // the map boxes do not show all of it), first in its tooltip, with an
    // information icon while no finding's warning stands; empty for none.
    void setRotationNote(const QString &note);

    // While it lives, changes of the values wait: one refresh follows when
    // it goes, e.g. after a file filled every box.
    class Batch {
    public:
        explicit Batch(FindingMarkers &markers) : m_markers(markers) { m_markers.m_batched = true; }
        ~Batch()
        {
            m_markers.m_batched = false;
            m_markers.refresh();
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        FindingMarkers &m_markers;
    };

private:
    void markTabs(const QHash<QString, QString> &messages);
    void markRotation(const QString &message);
    // The widget that shows a control's marker: its box, or the rotation's button.
    const QWidget *markedWidget(const QString &control) const;

    FormWindow &m_window;
    const Title &m_title;
    const SettingsAccess &m_settings;
    const HoldsValue m_holdsValue;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    const QIcon m_icon;
    TabControl *m_tabs = nullptr;        // null in a window without tabs
    QHash<QString, QAction *> m_markers; // by control name
    QList<SettingFinding> m_lineFindings;
    QString m_rotationControl;              // the rotation's key; empty for a title without one
    QPushButton *m_rotationButton = nullptr; // "Edit Rotation..."
    QString m_rotationTip;                  // its tooltip without a finding or note
    QString m_rotationNote;                 // see setRotationNote
    QString m_rotationFinding;              // the message of its findings shown now
    bool m_batched = false;
};

} // namespace tarnex
