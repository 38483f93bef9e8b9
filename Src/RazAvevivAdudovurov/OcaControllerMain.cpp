// The console program: runs the controller until "q" is typed.
#include "RazAvevivAdudovurov/ConsoleInput.h"
#include "RazAvevivAdudovurov/ControllerLog.h"
#include "RazAvevivAdudovurov/ControllerState.h"
#include "RazAvevivAdudovurov/OcaController.h"

int main(int, char**)
{
    AnnounceStep("+++ main +++");
    stOcaCalledFromMain = true;
    const int result(startOcaController());
    RestoreConsole();
    AnnounceStep("--- main ---");
    return result;
}
