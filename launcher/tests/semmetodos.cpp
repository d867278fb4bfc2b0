// A shared library that loads but has no entry record.
extern "C" {
__attribute__((visibility("default"))) int semMetodos = 1;
}
