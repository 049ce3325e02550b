// The tests of the rules share one set of precompiled headers (Qt Core, QtTest and the standard library); this
// file is what compiles it.
