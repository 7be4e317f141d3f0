// A program that does nothing: it exists to be linked with a library taken whole, so that every
// name the library calls must be found in the libraries it depends on.
int main() { return 0; }
