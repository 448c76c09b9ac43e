// SPDX-License-Identifier: MIT
// The Qt windows against their layout tables: every member of every
// control of each table reaches the widget built for it (class, parent,
// stacking order, place, caption, font, colours, alignment, wrapping,
// visibility, tool tip, buddy, copying, tab order), so a table and the
// window drawn from it cannot part.
#include "core/layouts.h"
#include "shell/form1.h"
#include "widgets/controls.h"
#include "widgets/frmdb.h"
#include "widgets/frmdbmicrovolt.h"
#include "widgets/frmdbw.h"
#include "widgets/frmerp.h"
#include "widgets/layout_builder.h"
#include "widgets/locale_symbols.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QGroupBox>

#include <functional>
#include <memory>

using namespace quirsel;
using namespace quirsel::test;

namespace {

// Makes the window whose class name a table gives and hands it to the caller, who owns it and
// destroys it with the pointer. A name without a branch here gives null, so a new table needs its
// own branch.
std::unique_ptr<QWidget> Build(const QString &className)
{
    // Static, so each store outlives the windows built on it. It also means that the windows of
    // all tests in one run share the same four stores.
    static SignalRatioStore signalRatio;
    static PowerLevelStore powerLevel;
    static MicrovoltLevelStore microvoltLevel;
    static RadiatedPowerStore radiatedPower;
    if (className == "Form1")
        return std::make_unique<ui::Form1>(PlainSymbols());
    if (className == "frmdB")
        return std::make_unique<ui::frmdB>(signalRatio, PlainSymbols());
    if (className == "frmdBW")
        return std::make_unique<ui::frmdBW>(powerLevel, PlainSymbols());
    if (className == "frmdBmicrovolt")
        return std::make_unique<ui::frmdBmicrovolt>(microvoltLevel, PlainSymbols());
    if (className == "frmERP")
        return std::make_unique<ui::frmERP>(radiatedPower, PlainSymbols());
    // windows_are_their_tables catches the null and reports the class name.
    return nullptr;
}

// The casts yield a pointer or null, read as true or false.
bool IsOfKind(const QWidget *widget, layout::Kind kind)
{
    switch (kind) {
    case layout::Kind::Label:
        return qobject_cast<const QLabel *>(widget);
    case layout::Kind::Entry:
        return qobject_cast<const QLineEdit *>(widget);
    // Both button kinds are QPushButtons; what tells them apart is the icon, compared in
    // controls_are_their_rows.
    case layout::Kind::Button:
    case layout::Kind::PictureButton:
        return qobject_cast<const QPushButton *>(widget);
    case layout::Kind::Frame:
        return qobject_cast<const QGroupBox *>(widget);
    case layout::Kind::Option:
        return qobject_cast<const QRadioButton *>(widget);
    // Neither shape has a Qt class to cast to, so they are recognised by exclusion.
    // QAbstractButton rules out push buttons and option buttons at once.
    case layout::Kind::Rectangle:
    case layout::Kind::Line:
        return !qobject_cast<const QLabel *>(widget) && !qobject_cast<const QAbstractButton *>(widget)
            && !qobject_cast<const QLineEdit *>(widget) && !qobject_cast<const QGroupBox *>(widget);
    }
    return false;
}

// The standard colour of a role, as the look sets it.
QColor Standard(QPalette::ColorRole role) { return QApplication::palette().color(role); }

// An optional without a value means that the table leaves the colour alone, so the widget must
// show the application palette's colour for that role.
QColor Expected(const std::optional<layout::Rgb> &rgb, QPalette::ColorRole role)
{
    return rgb ? ui::ToQColor(*rgb) : Standard(role);
}

// Qt keeps child widgets in stacking order, the lowest first, so this list of names serves as the
// stacking order. Children that are not widgets are passed over, and only direct children are
// listed.
QStringList Names(const QObjectList &children)
{
    QStringList names;
    for (const QObject *child : children)
        if (child->isWidgetType())
            names << child->objectName();
    return names;
}

} // namespace

// Qt Test runs each private slot as a test, after the slot of the same name ending in _data, which
// supplies its rows.
class tst_LayoutBuilder : public QObject {
    Q_OBJECT

private slots:
    void windows_are_their_tables();
    void controls_are_their_rows_data();
    void controls_are_their_rows();
    void stacking_and_tab_order_are_the_tables_data();
    void stacking_and_tab_order_are_the_tables();
    void tab_order_follows_the_table_not_the_stacking();
};

namespace {

// One row for each window, named after its class. The std::string copy gives newRow the terminated
// C string it needs.
void EveryWindowRows()
{
    QTest::addColumn<QString>("window");
    for (const layout::WindowLayout *window : AllLayouts())
        QTest::newRow(std::string(window->className).c_str()) << ui::Q(window->className);
}

} // namespace

void tst_LayoutBuilder::windows_are_their_tables()
{
    // The checks return on failure, so the first window that differs from its table ends this test
    // and later ones are not looked at.
    for (const layout::WindowLayout *table : AllLayouts()) {
        const std::unique_ptr<QWidget> window = Build(ui::Q(table->className));
        QVERIFY2(window, table->className.data());
        QCOMPARE(window->objectName(), ui::Q(table->className));
        QCOMPARE(window->windowTitle(), ui::Q(table->title));
        QCOMPARE(bool(window->windowFlags() & Qt::FramelessWindowHint), !table->frame);
        // A window with outer geometries is at its first, frame taken off;
        // any other at its client size.
        const QSize client = table->geometries.empty() ? QSize(ui::Px(table->clientWidth), ui::Px(table->clientHeight))
                                                       : QSize(ui::Px(table->geometries.front().place.width - 120),
                                                               ui::Px(table->geometries.front().place.height - 400));
        QCOMPARE(window->size(), client);
        // Minimum and maximum both equal to the size mean that the user cannot resize the window.
        QCOMPARE(window->minimumSize(), client);
        QCOMPARE(window->maximumSize(), client);
        if (table->background)
            QCOMPARE(window->palette().color(QPalette::Window), ui::ToQColor(*table->background));
    }
}

void tst_LayoutBuilder::controls_are_their_rows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // A row for each control, named by window and control, so that one wrong control fails alone
    // and is named in the report.
    for (const layout::WindowLayout *window : AllLayouts())
        for (const layout::Control &control : window->controls)
            QTest::addRow("%s %s", std::string(window->className).c_str(), std::string(control.name).c_str())
                << ui::Q(window->className) << ui::Q(control.name);
}

void tst_LayoutBuilder::controls_are_their_rows()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    // Both lookups are dereferenced unchecked: the names come from these same tables through the
    // _data slot.
    const layout::WindowLayout &table = *FindLayout(ui::S(window));
    const layout::Control &row = *layout::FindControl(table, ui::S(control));
    const std::unique_ptr<QWidget> built = Build(window);
    QWidget *widget = Child<QWidget>(built.get(), qPrintable(control));

    QVERIFY(IsOfKind(widget, row.kind));
    // An empty parent stands for the window itself, whose object name is its class name.
    QCOMPARE(widget->parentWidget()->objectName(), row.parent.empty() ? window : ui::Q(row.parent));
    // isHidden() tells whether the control itself was hidden; isVisible() would be false for every
    // control as long as the window is not shown.
    QCOMPARE(!widget->isHidden(), row.visible);
    QCOMPARE(widget->toolTip(), ui::Q(row.toolTip));
    // A line includes its end point, so it is one pixel wider than the distance between its ends:
    // from pixel 10 to pixel 70 the widget is 61 wide. Its thickness is compared as it stands,
    // without conversion by Px.
    if (row.kind == layout::Kind::Line) {
        QCOMPARE(widget->x(), ui::Px(row.place.left));
        QCOMPARE(widget->x() + widget->width() - 1, ui::Px(row.place.left + row.place.width));
        QCOMPARE(widget->height(), row.lineWidth);
    } else {
        // Geometry is relative to the parent, so a control inside a frame has its place counted
        // from the frame's corner.
        QCOMPARE(widget->geometry(), ui::Twips(row.place.left, row.place.top, row.place.width, row.place.height));
    }
    if (row.kind != layout::Kind::Rectangle && row.kind != layout::Kind::Line) {
        // SansDrawn is given only size and weight, so the comparison below holds only for rows
        // that use the sans face.
        QCOMPARE(row.font.face, layout::kSansFace);
        QCOMPARE(FaceDrawn(widget), SansDrawn(row.font.points, row.font.bold));
    } else {
        // Shapes carry no text, so no font is compared. They must instead stay out of the way: no
        // keyboard focus, and clicks pass through to what lies beneath.
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    const QPalette palette = widget->palette();
    // None of the classes tried here derives from another, so at most one branch runs; rectangles
    // and lines match none.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        QCOMPARE(label->text(), ui::Q(row.caption));
        QCOMPARE(palette.color(QPalette::WindowText), Expected(row.foreground, QPalette::WindowText));
        // What shows around the caption: the label's colour, or through a
        // transparent one what lies under it (the menu's Label1 under Label2).
        const QColor background = Expected(row.background, QPalette::Window);
        if (row.transparent)
            QVERIFY2(CoveredWith(label, background) < 0.05, qPrintable(QString::number(CoveredWith(label, background))));
        else
            QCOMPARE(BackgroundShown(label), background);
        QCOMPARE(label->wordWrap(), row.wordWrap);
        // Whatever is neither centred nor right counts as left.
        const Qt::Alignment alignment = row.alignment == layout::Alignment::Center ? Qt::AlignHCenter
            : row.alignment == layout::Alignment::Right                            ? Qt::AlignRight
                                                                                   : Qt::AlignLeft;
        QCOMPARE(label->alignment(), alignment | Qt::AlignTop);
        QCOMPARE(label->contentsMargins().left(), row.border ? 1 : 0);
        // A label without a buddy gives an empty name, which equals the empty labelFor of its row.
        QCOMPARE(label->buddy() ? label->buddy()->objectName() : QString(), ui::Q(row.labelFor));
        QCOMPARE(label->contextMenuPolicy() == Qt::CustomContextMenu, row.copyable);
    } else if (auto *entry = qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(entry->text(), QString());
        QCOMPARE(palette.color(QPalette::Text), Expected(row.foreground, QPalette::Text));
        QCOMPARE(palette.color(QPalette::Base), Expected(row.background, QPalette::Base));
    } else if (auto *option = qobject_cast<QRadioButton *>(widget)) {
        QCOMPARE(option->text(), ui::Q(row.caption));
        // No option may be chosen when the window opens.
        QVERIFY(!option->isChecked());
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), ui::Q(row.caption));
        QCOMPARE(palette.color(QPalette::Button), Expected(row.background, QPalette::Button));
        QCOMPARE(button->icon().isNull(), row.picture.empty());
        QCOMPARE(button->accessibleName(), ui::Q(row.accessibleName));
        // In a dialog, an auto-default button would be pressed by Enter when it has the focus.
        QVERIFY(!button->autoDefault());
    } else if (auto *frame = qobject_cast<QGroupBox *>(widget)) {
        QCOMPARE(frame->title(), ui::Q(row.caption));
        QCOMPARE(palette.color(QPalette::WindowText), Expected(row.foreground, QPalette::WindowText));
    }
}

void tst_LayoutBuilder::stacking_and_tab_order_are_the_tables_data() { EveryWindowRows(); }

void tst_LayoutBuilder::stacking_and_tab_order_are_the_tables()
{
    QFETCH(QString, window);
    const layout::WindowLayout &table = *FindLayout(ui::S(window));
    const std::unique_ptr<QWidget> built = Build(window);

    // The window's own children, and each frame's, in the table's order:
    // a later row is drawn over the earlier ones.
    QStringList topLevel;
    for (const layout::Control &control : table.controls)
        if (control.parent.empty())
            topLevel << ui::Q(control.name);
    // Whole lists are compared, so a missing or an extra widget fails as well as a wrong order.
    QCOMPARE(Names(built->children()), topLevel);
    for (const layout::Control &frame : table.controls) {
        if (frame.kind != layout::Kind::Frame)
            continue;
        QStringList inside;
        for (const layout::Control &control : table.controls)
            if (control.parent == frame.name)
                inside << ui::Q(control.name);
        QCOMPARE(Names(Child<QWidget>(built.get(), frame.name.data())->children()), inside);
    }

    QStringList tabOrder;
    for (const layout::Control *control : layout::TabOrder(table))
        tabOrder << ui::Q(control->name);
    // Must come before front(), which needs a list that is not empty.
    QVERIFY(!tabOrder.isEmpty());
    QCOMPARE(FocusChain(Child<QWidget>(built.get(), qPrintable(tabOrder.front()))), tabOrder);
}

// Every window of the program happens to stack its controls in tab order;
// a table whose tab order differs shows that the builder follows the table.
void tst_LayoutBuilder::tab_order_follows_the_table_not_the_stacking()
{
    // Tab indexes run against row order on purpose: the rows carry 3, 0, 2 and 1. The chain also
    // has to leave Frame1 for txtA and come back. Label1 names a buddy and, like Frame1, sets no
    // tab index.
    constexpr layout::Control controls[] = {
        {.name = "cmdesci", .kind = layout::Kind::Button, .place = {0, 0, 900, 300}, .tabIndex = 3},
        {.name = "Frame1", .kind = layout::Kind::Frame, .place = {0, 600, 3000, 1200}},
        {.name = "Option1_1", .kind = layout::Kind::Option, .parent = "Frame1", .index = 1, .tabIndex = 0},
        {.name = "Option1_0", .kind = layout::Kind::Option, .parent = "Frame1", .index = 0, .tabIndex = 2},
        {.name = "txtA", .kind = layout::Kind::Entry, .place = {0, 2000, 900, 300}, .tabIndex = 1},
        {.name = "Label1", .place = {1000, 2000, 900, 300}, .caption = "A", .labelFor = "txtA"},
    };
    const layout::WindowLayout table{.className = "probe", .controls = controls};
    QWidget window;
    const ui::BuiltControls built = ui::BuildControls(&window, table);
    // Sorted by tabIndex: Option1_1 (0), txtA (1), Option1_0 (2), cmdesci (3).
    QCOMPARE(FocusChain(built.widget("Option1_1")), QStringList({"Option1_1", "txtA", "Option1_0", "cmdesci"}));
    // Options stand by index, whatever their rows' order.
    QCOMPARE(built.options().size(), size_t(2));
    // The size check above returns on failure, so these two positions exist. Option1_0 comes first
    // by its index 0, though its row is the later one.
    QCOMPARE(built.options()[0]->objectName(), QString("Option1_0"));
    QCOMPARE(built.options()[1]->objectName(), QString("Option1_1"));
    QCOMPARE(built.get<QLabel>("Label1")->buddy(), built.widget("txtA"));
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included below,
// after the definition.
QUIRSEL_WIDGET_TEST_MAIN(tst_LayoutBuilder)
#include "tst_layout_builder.moc"
