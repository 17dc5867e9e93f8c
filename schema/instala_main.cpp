// Placeholder until the schema code lands: lays out nothing.
int main() { return 0; }
