#pragma once

#include "forms/form_layout.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QTabBar>
#include <QWidget>

namespace tarnex {

// The tab strip of a tab control: one row of tabs that share the strip's
// width equally and fill its height.
class TabStrip : public QTabBar {
    Q_OBJECT
public:
    TabStrip(int height, QWidget *parent);

    // The strip's height, whatever the tabs' fonts would make it.
    int stripHeight() const { return m_height; }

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
    TabControl(const TabLayout &layout, QWidget *parent);

    void addFrame(int tab, QWidget *frame);
    QTabBar *tabBar() const { return m_bar; }
    int currentTab() const;
    void setCurrentTab(int tab);
    // The frames on one tab, in the order they were added.
    QList<QWidget *> framesOf(int tab) const;
    // The tab whose page holds a widget; -1 when none does.
    int tabOf(const QWidget *widget) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFramesOf(int tab);

    TabStrip *m_bar;
    QList<QPair<int, QWidget *>> m_frames;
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

// A separator line one pixel wide, drawn in the default line colour.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    explicit LineWidget(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A text box drawn flat: no sunken border, one plain line around its field.
class FlatLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The widget that takes the keyboard focus for a control: the tab strip of a
// tab control, the control itself otherwise.
QWidget *focusTarget(QWidget *control);

} // namespace tarnex
