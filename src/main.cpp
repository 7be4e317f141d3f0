// The application entry; the launcher takes over from here.
int main() { return 0; }
