#pragma once

#include "form_layout.h"

#include <QGroupBox>
#include <QHash>
#include <QTabBar>
#include <QWidget>

class QStyle;

namespace tarnex {

// The tab strip of a tab control: one row of tabs that share the strip's
// width equally and fill its height.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    TabStrip(int height, QWidget *parent);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    int m_height;
};

// A tab control whose frames are its own children, placed relative to its
// top-left corner (the tab strip included), as the layouts give them.
// Choosing a tab shows that tab's frames and hides the others.
class TabControl : public QWidget {
    Q_OBJECT
public:
    TabControl(const TabSpec &layout, QWidget *parent);

    void addFrame(int tab, QWidget *frame);
    QTabBar *tabBar() const { return m_bar; }
    int currentTab() const;
    void setCurrentTab(int tab);
    // The frames on one tab, in the order they were added.
    QList<QWidget *> framesOf(int tab) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFramesOf(int tab);

    TabStrip *m_bar;
    QList<QPair<int, QWidget *>> m_frames;
    int m_stripHeight;
};

// A frame: a box filled with the control colour, an etched border and its
// caption standing in a gap of the top border line, in the caption colour.
class FrameBox : public QGroupBox {
    Q_OBJECT
public:
    FrameBox(const QString &caption, QWidget *parent);

    // The room for the caption's text along the top border; what does not
    // fit is cut off.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A picture box: draws its picture unscaled from its top-left corner, clipped
// by the box, inside the box's border.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
    void setPicture(const QPixmap &picture);
    const QPixmap &picture() const { return m_picture; }
    // The area inside the border, where the picture is drawn.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

// A window whose controls come from a layout table: one widget per row,
// found by its control name.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    explicit FormWindow(const WindowSpec &layout, QWidget *parent = nullptr);

    QWidget *control(const QString &name) const { return m_controls.value(name); }
    template <typename T> T *control(const QString &name) const
    {
        return qobject_cast<T *>(m_controls.value(name));
    }
    const QHash<QString, QWidget *> &controls() const { return m_controls; }

    // Places the window centred on its screen.
    void centreOnScreen();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *create(const ControlRow &row, const WindowSpec &layout);
    void applyTabOrder(const WindowSpec &layout);

    QHash<QString, QWidget *> m_controls;
    const WindowSpec &m_spec;
    bool m_shownOnce = false;
};

// The widget that takes the keyboard focus for a control: the tab strip of a
// tab control, the control itself otherwise.
QWidget *focusTarget(QWidget *control);

// The font that a layout names, in a pixel size so that text keeps its size
// on every screen. Arial is drawn with Liberation Sans where Arial itself is
// missing (the two share their widths); the old sans serif, whose letters were
// narrower, is drawn with Liberation Sans one pixel smaller.
QFont layoutFont(const FontSpec &layout);

// The windows' default font: the old sans serif at 8.25 points.
QFont defaultFormFont();

// The look shared by the windows' controls: the toolkit's own, with the
// 13-pixel check box indicator that the layouts' 13-pixel high check boxes
// were made for.
QStyle *formStyle();

} // namespace tarnex
