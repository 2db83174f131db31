#include "platform/core/engine.h"
int main() { sl::Engine e; e.Step(1.0/60); return 0; }
