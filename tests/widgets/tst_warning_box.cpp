// SPDX-License-Identifier: MIT
// The real warning box: icon, title, text, one OK button, and the keys and
// close box that dismiss it.
#include "widgets/warning_box.h"
#include "support/widget_test.h"

#include <QApplication>
#include <QMessageBox>

using namespace quirsel;

class tst_WarningBox : public QObject {
    Q_OBJECT

private slots:
    void shows_a_modal_box_with_one_ok_button_data();
    void shows_a_modal_box_with_one_ok_button();
    void sink_records_instead_of_showing();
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

QUIRSEL_WIDGET_TEST_MAIN(tst_WarningBox)
#include "tst_warning_box.moc"
