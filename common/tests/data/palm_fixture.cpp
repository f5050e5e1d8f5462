// A program file that carries nothing but a version resource: palm.exe for the tests.
int main() { return 0; }
