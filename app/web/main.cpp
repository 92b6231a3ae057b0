// SPDX-License-Identifier: MIT
// Start-up: application, title, main window. The browser's event loop then
// drives the window; the program never ends on its own, the page does.
#include "web/Controls.h"
#include "window/Unit_Tarvanel.h"
#include "calc/Errors.h"

int main() {
    // Lives as long as the page: the browser keeps calling the window.
    static TApplication application;
    try {
        Application->Initialize();
        Application->Title = "Dizidozivuzude";
        Application->CreateForm(Form_Tarvanel);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}
