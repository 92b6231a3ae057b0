// SPDX-License-Identifier: MIT
// Creating the main window: the first window created is the main window, its
// OnCreate runs once, after the construction, and a failed construction
// reaches the caller and leaves no main window behind.
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "calc/Errors.h"
#include "qt/Form.h"

namespace {

// A window that counts its OnCreate, and fails its construction on request.
class ProbeForm : public TForm {
public:
    explicit ProbeForm(QWidget* owner);

    static inline bool failConstruction = false;
    int onCreateCalls = 0;
    bool constructedAtOnCreate = false;

private:
    bool constructed_ = false;
};

ProbeForm* Probe_Form = nullptr;

ProbeForm::ProbeForm(QWidget* owner) : TForm(owner) {
    connect(this, &TForm::OnCreate, this, [this] {
        ++onCreateCalls;
        constructedAtOnCreate = constructed_;
    });
    if (failConstruction) throw Exception("Fenster kann nicht erzeugt werden");
    constructed_ = true;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstWindowIsTheMainWindowAndCreatedOnce();
    void failedConstructionReachesTheCaller();
    void mainWindowIsCreatedHiddenWithItsHintHandler();

private:
    std::unique_ptr<TApplication> application_;
};

void StartupTest::init() {
    application_ = std::make_unique<TApplication>(*qApp);
    Probe_Form = nullptr;
    ProbeForm::failConstruction = false;
}

void StartupTest::cleanup() {
    application_.reset();  // deletes the main window
    Probe_Form = nullptr;
    Form_Tarvanel = nullptr;
}

void StartupTest::firstWindowIsTheMainWindowAndCreatedOnce() {
    Application->CreateForm(Probe_Form);

    QVERIFY(Probe_Form != nullptr);
    QCOMPARE(Application->MainForm(), static_cast<TForm*>(Probe_Form));
    QCOMPARE(Probe_Form->onCreateCalls, 1);
    QVERIFY(Probe_Form->constructedAtOnCreate);

    // A second window does not take over as the main window.
    ProbeForm* first = Probe_Form;
    Application->CreateForm(Probe_Form);
    std::unique_ptr<ProbeForm> second(Probe_Form);
    QVERIFY(second.get() != first);
    QCOMPARE(Application->MainForm(), static_cast<TForm*>(first));
}

void StartupTest::failedConstructionReachesTheCaller() {
    ProbeForm::failConstruction = true;

    try {
        Application->CreateForm(Probe_Form);
        QFAIL("the construction error must reach the caller");
    } catch (const Exception& error) {
        QCOMPARE(QString::fromStdString(error.Message()), QStringLiteral("Fenster kann nicht erzeugt werden"));
    }

    QCOMPARE(Probe_Form, nullptr);
    QCOMPARE(Application->MainForm(), nullptr);
}

void StartupTest::mainWindowIsCreatedHiddenWithItsHintHandler() {
    Application->Initialize();
    QVERIFY(!Application->OnHint);

    Application->CreateForm(Form_Tarvanel);

    QVERIFY(Form_Tarvanel != nullptr);
    QCOMPARE(Application->MainForm(), static_cast<TForm*>(Form_Tarvanel));
    QVERIFY(!Form_Tarvanel->isVisible());
    QVERIFY(Application->OnHint);  // bound by FormCreate
}

DIZI_WIDGET_TEST_MAIN(StartupTest)
#include "StartupTest.moc"
