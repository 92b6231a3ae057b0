// SPDX-License-Identifier: MIT
// Creating the main window: the first window created is the main window, the
// variable it is created into holds it already while it is built, its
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
    // What Probe_Form held while the constructor ran, and at OnCreate.
    const ProbeForm* heldWhileBuilt = nullptr;
    const ProbeForm* heldAtOnCreate = nullptr;

private:
    bool constructed_ = false;
};

ProbeForm* Probe_Form = nullptr;

ProbeForm::ProbeForm(QWidget* owner) : TForm(owner) {
    heldWhileBuilt = Probe_Form;
    connect(this, &TForm::OnCreate, this, [this] {
        ++onCreateCalls;
        constructedAtOnCreate = constructed_;
        heldAtOnCreate = Probe_Form;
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
    void windowIsHeldWhileItIsBuilt();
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

// A handler that runs while the window is built (a field's OnChange as the
// form description fills it in) reaches the window through its variable.
void StartupTest::windowIsHeldWhileItIsBuilt() {
    Application->CreateForm(Probe_Form);

    QVERIFY(Probe_Form != nullptr);
    QCOMPARE(Probe_Form->heldWhileBuilt, Probe_Form);
    QCOMPARE(Probe_Form->heldAtOnCreate, Probe_Form);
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
