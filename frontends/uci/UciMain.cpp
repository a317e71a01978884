// corvane-uci: the Corvane engine for chess programs that speak UCI.
#include "UciSession.h"

#include <iostream>

int main() {
    return uci::RunUci(std::cin, std::cout);
}
