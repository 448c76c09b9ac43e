// SPDX-License-Identifier: MIT
// The real warning box: icon, title, text, one OK button, and the keys and
// close box that dismiss it; and that a box no test answers cannot hold a
// suite up.
#include "widgets/warning_box.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

using namespace quirsel;

class tst_WarningBox : public QObject {
    Q_OBJECT

private slots:
    void shows_a_modal_box_with_one_ok_button_data();
    void shows_a_modal_box_with_one_ok_button();
    void sink_records_instead_of_showing();
    void a_warning_no_test_records_fails_the_test_and_shows_no_box();
    void a_modal_box_no_test_answers_is_answered_and_fails_the_test();
    void a_box_the_answer_leaves_open_is_closed_and_fails_the_test();
};

void tst_WarningBox::shows_a_modal_box_with_one_ok_button_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("close box") << 0;
}

void tst_WarningBox::shows_a_modal_box_with_one_ok_button()
{
    QFETCH(int, key);
    QWidget parent;
    parent.show();
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    bool modal = false;
    const test::ShowingRealWarnings real;
    const test::ModalAnswer answer([&](QWidget *shown) {
        auto *box = qobject_cast<QMessageBox *>(shown);
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        modal = box->isModal();
        if (key)
            QTest::keyClick(box, Qt::Key(key));
        else
            box->close();
    });
    // A box that the key or the close box leaves open is closed by the
    // answer's guard and fails the test instead of hanging it.
    ui::ShowWarning(&parent, QStringLiteral("SOLO VALORI POSITIVI"), QStringLiteral("MESSAGGIO DI ERRORE"));
    QVERIFY(answer.answered());
    QCOMPARE(title, QString("MESSAGGIO DI ERRORE"));
    QCOMPARE(text, QString("SOLO VALORI POSITIVI"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
}

void tst_WarningBox::sink_records_instead_of_showing()
{
    test::WarningRecorder recorder;
    ui::ShowWarning(nullptr, kNotComputable);
    test::CompareWarning(recorder, "VALORE NON CALCOLABILE", "MESSAGGIO DI ERRORE");
}

namespace {

// Counts the message boxes shown while it lives.
class BoxesShown : public QObject {
public:
    BoxesShown() { QApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && qobject_cast<QMessageBox *>(watched))
            ++count;
        return false;
    }
};

// Should a box stay up that the support ought to have answered, this closes
// it after a while, so that the suite goes on and fails.
class LeftoverBoxCloser {
public:
    LeftoverBoxCloser()
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        timer_.start(5000);
    }

private:
    QTimer timer_;
};

} // namespace

// In each of these the support fails the test, and the failure is the one
// expected. Had the support let the box by without failing, the first check
// after it, true either way, would pass unexpectedly and fail the test.
void tst_WarningBox::a_warning_no_test_records_fails_the_test_and_shows_no_box()
{
    QWidget parent;
    parent.show();
    const BoxesShown boxes;
    const LeftoverBoxCloser closer;
    QEXPECT_FAIL("", "a warning that no recorder takes fails the test", Continue);
    ui::ShowWarning(&parent, kNotComputable);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(boxes.count, 0);
}

void tst_WarningBox::a_modal_box_no_test_answers_is_answered_and_fails_the_test()
{
    QMessageBox box(QMessageBox::Information, "Qt's own", "a box that nobody expects", QMessageBox::Ok);
    QElapsedTimer clock;
    clock.start();
    const LeftoverBoxCloser closer;
    QEXPECT_FAIL("", "a modal box that no ModalAnswer waits for fails the test", Continue);
    box.exec();
    QVERIFY(!box.isVisible());
    QVERIFY2(clock.elapsed() < 4000, "answered only by the leftover timer");
}

void tst_WarningBox::a_box_the_answer_leaves_open_is_closed_and_fails_the_test()
{
    const test::ShowingRealWarnings real;
    bool seen = false;
    const test::ModalAnswer answer([&](QWidget *) { seen = true; });
    QElapsedTimer clock;
    clock.start();
    const LeftoverBoxCloser closer;
    QEXPECT_FAIL("", "the box that the answer leaves open fails the test", Continue);
    ui::ShowWarning(nullptr, kNotComputable);
    QVERIFY(seen);
    QVERIFY(!answer.answered());
    QVERIFY2(clock.elapsed() < 4000, "closed only by the leftover timer");
}

QUIRSEL_WIDGET_TEST_MAIN(tst_WarningBox)
#include "tst_warning_box.moc"
