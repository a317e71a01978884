// ReferenceSearch: the computer's search as a plain, unhurried procedure, kept
// to check that the engine's faster search makes exactly the same choices.
#pragma once

namespace reference {

// SearchComputerMove: the same contract as the engine's, on the same tables.
void SearchComputerMove();

} // namespace reference
