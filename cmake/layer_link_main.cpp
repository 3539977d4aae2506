// The program of a layer's link check (cmake/layers.cmake): it holds every
// object of one layer and is never run, so it does nothing.
int main() { return 0; }
