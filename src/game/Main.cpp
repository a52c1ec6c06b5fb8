// Entry point: placeholder until the game shell lands.
int main() { return 0; }
