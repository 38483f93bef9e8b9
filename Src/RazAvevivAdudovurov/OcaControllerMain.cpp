// The console program: runs the controller until "q" is typed.
#include "RazAvevivAdudovurov/ConsoleInput.h"
#include "RazAvevivAdudovurov/ControllerLog.h"
#include "RazAvevivAdudovurov/ControllerState.h"
#include "RazAvevivAdudovurov/OcaController.h"
#include "platform/Linux/HostInterface/OCA/OCP.1/LinuxDnsServiceApi.h"

int main(int, char**)
{
    LinuxDnsServiceApi::QuietCompatibilityBanner();
    AnnounceStep("+++ main +++");
    stOcaCalledFromMain = true;
    const int result(startOcaController());
    RestoreConsole();
    AnnounceStep("--- main ---");
    return result;
}
