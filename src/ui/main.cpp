// CADRAXIS: computes and prints the fabrication, cutting, hardware and cost
// sheets of a joinery workshop's insulated windows and French doors.
#include "ui/programme.h"

int main(int argc, char* argv[]) { return cadraxis::demarrer(argc, argv); }
