// corvane-uci: the Corvane engine for chess programs that speak UCI.
#include "LinkedEngine.h"
#include "TempFiles.h"
#include "UciSession.h"

#include <iostream>

int main() {
    frontend::SetTemporaryPrefix("corvane-uci-");
    const int code = uci::RunUci(frontend::LinkedEngineApi(), std::cin, std::cout);
    frontend::RemovePrivateFolder();
    return code;
}
