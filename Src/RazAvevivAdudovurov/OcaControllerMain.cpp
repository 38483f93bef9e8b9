// The console program: runs the controller until "q" is typed.
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "RazAvevivAdudovurov/runtime/ConsoleInput.h"
#include "RazAvevivAdudovurov/runtime/ControllerLog.h"
#include "RazAvevivAdudovurov/runtime/ControllerState.h"

// Execution order matters here: the flag is set before startOcaController runs, so anything
// reading stOcaCalledFromMain already sees it as true.
int main(int, char**)
{
    LinuxDnsServiceApi::QuietCompatibilityBanner();
    AnnounceStep("+++ main +++");
    stOcaCalledFromMain = true;
    const int result(startOcaController());
    // The console is restored only after startOcaController returns, and the controller's result
    // is passed back unchanged as the exit code.
    RestoreConsole();
    AnnounceStep("--- main ---");
    return result;
}
