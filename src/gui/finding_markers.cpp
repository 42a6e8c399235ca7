/*
 * Keeps warning markers in step with what the server would misread. The constructor puts a hidden
 * trailing action in each text box whose kind asks for one and ties the box's text changes to
 * refreshUnlessBatched; setLineFindings and setEncoding end in that call too. refresh judges the
 * current values together with the line findings that still match, joins the messages by control,
 * then shows or hides each box's marker, sets the rotation button and marks the tabs. A Batch sets
 * m_batched so changes wait, and its destructor refreshes once.
 */
#include "gui/finding_markers.h"

#include "core/titles/secret_values.h"

#include "gui/assets.h"
#include "gui/control_names.h"
#include "gui/kind_controls.h"
#include "forms/form_widgets.h"
#include "forms/form_window.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace tarnex {
FindingMarkers::FindingMarkers(FormWindow &window, const Title &title, const SettingsAccess &settings,
                               HoldsValue holdsValue)
    : QObject(&window), m_window(window), m_title(title), m_settings(settings),
      m_holdsValue(std::move(holdsValue)), m_icon(warningIcon()),
      m_tabs(window.findChild<TabControl *>())
{
    // A marker is added only for kinds flagged markedTextBox, and only when the window really has
    // a line edit by that name.
    for (const Binding &binding : title.bindings) {
        if (!kindControls(binding.kind).markedTextBox)
            continue;
        auto *box = window.control<QLineEdit>(binding.control);
        if (!box)
            continue;
        // The marker starts hidden; refresh shows it once its control has a message.
        QAction *marker = box->addAction(m_icon, QLineEdit::TrailingPosition);
        marker->setObjectName(binding.control + QStringLiteral("Warning"));
        marker->setVisible(false);
        // Screen readers announce the marker's button as a warning.
        for (auto *button : box->findChildren<QToolButton *>()) {
            if (button->defaultAction() == marker)
                button->setAccessibleName(QStringLiteral("Warning"));
        }
        m_markers.insert(binding.control, marker);
        connect(box, &QLineEdit::textChanged, this, &FindingMarkers::refreshUnlessBatched);
    }
    // A second pass finds the rotation's control. If several bindings had the rotation kind, the
    // last would win; with none, the name stays empty.
    for (const Binding &binding : title.bindings) {
        if (kindControls(binding.kind).rotation)
            m_rotationControl = binding.control;
    }
    // The button's tooltip as it stands now is kept, so markRotation can build each tip from it
    // again instead of adding text onto the last tip.
    m_rotationButton = window.control<QPushButton>(tableText(kRotationButton));
    if (m_rotationButton)
        m_rotationTip = m_rotationButton->toolTip();
    if (m_tabs)
        m_tabs->tabBar()->setIconSize(QSize(12, 12));
}

void FindingMarkers::setLineFindings(QList<SettingFinding> findings)
{
    m_lineFindings = std::move(findings);
    refreshUnlessBatched();
}

void FindingMarkers::refreshUnlessBatched()
{
    if (!m_batched)
        refresh();
}

void FindingMarkers::setEncoding(TextEncoding encoding)
{
    m_encoding = encoding;
    refreshUnlessBatched();
}

void FindingMarkers::refresh()
{
    // A line finding counts only while its setting's text still equals the value read from that
    // line. Once the admin edits the box, the value is judged on its own again.
    QList<SettingFinding> lines; // those whose setting still holds the value of its line
    for (const SettingFinding &found : m_lineFindings) {
        if (m_settings.text(found.control) == found.value)
            lines.append(found);
    }
    QHash<QString, QString> messages; // by control: one line per finding
    for (const SettingFinding &found :
         withLineFindings(settingFindings(m_title, m_settings, m_holdsValue, m_encoding), lines)) {
        // A password stays hidden in the tooltip, as the box hides it.
        const QString message = findingMessage(m_window.captionOf(found.control, found.variable), found.variable,
                                               shownValue(m_title, found.variable, found.value),
                                               shownFinding(m_title, found.variable, found.finding));
        // Messages for one control are joined one to a line, so two findings on one box show as
        // two lines of a single tooltip.
        QString &lines = messages[found.control];
        lines += (lines.isEmpty() ? QString() : QStringLiteral("\n")) + message;
    }
    // Every marker is set, so a marker whose control has no message now gets an empty tooltip and
    // is hidden.
    for (auto marker = m_markers.cbegin(); marker != m_markers.cend(); ++marker) {
        const QString message = messages.value(marker.key());
        marker.value()->setToolTip(message);
        marker.value()->setVisible(!message.isEmpty());
    }
    // With no rotation control the key is empty, value() gives an empty message, and any warning
    // on the button is cleared.
    markRotation(messages.value(m_rotationControl));
    markTabs(messages);
}

void FindingMarkers::setRotationNote(const QString &note)
{
    m_rotationNote = note;
    // The last finding message is reused, so a new note shows without judging every value again.
    markRotation(m_rotationFinding);
}

void FindingMarkers::markRotation(const QString &message)
{
    m_rotationFinding = message;
    if (!m_rotationButton)
        return;
    // Example: note N, kept tip T and message M give N, a blank line, T, a blank line, then M.
    QString tip = m_rotationTip;
    if (!m_rotationNote.isEmpty())
        tip = m_rotationNote + QStringLiteral("\n\n") + tip;
    if (!message.isEmpty())
        tip += QStringLiteral("\n\n") + message;
    // A finding's warning icon wins over the note's information icon; with neither, the empty icon
    // removes any earlier one.
    QIcon icon;
    if (!message.isEmpty())
        icon = m_icon;
    else if (!m_rotationNote.isEmpty())
        icon = m_rotationButton->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    m_rotationButton->setIcon(icon);
    m_rotationButton->setToolTip(tip);
    // A screen reader reads the tooltip as the button's description.
    m_rotationButton->setAccessibleDescription(tip);
}

const QWidget *FindingMarkers::markedWidget(const QString &control) const
{
    // The empty check stops a control with no name from matching when the title has no rotation.
    if (control == m_rotationControl && !control.isEmpty())
        return m_rotationButton;
    return m_window.control(control);
}

void FindingMarkers::markTabs(const QHash<QString, QString> &messages)
{
    TabControl *tabs = m_tabs;
    if (!tabs)
        return;
    QSet<int> marked;
    for (auto message = messages.cbegin(); message != messages.cend(); ++message) {
        if (const QWidget *box = markedWidget(message.key()))
            marked.insert(tabs->tabOf(box));
    }
    // All tabs are set, so a tab whose boxes no longer carry a finding loses its icon and tooltip.
    for (int tab = 0; tab < tabs->tabBar()->count(); ++tab) {
        const bool warn = marked.contains(tab);
        tabs->tabBar()->setTabIcon(tab, warn ? m_icon : QIcon());
        tabs->tabBar()->setTabToolTip(tab, warn ? QStringLiteral("A value on this page will be read "
                                                                  "differently by the server: see "
                                                                  "the marked box")
                                                : QString());
    }
}

} // namespace tarnex
