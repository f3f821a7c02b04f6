// Fails without a word: the one kind of program run that a start which
// never reached its program could be mistaken for.
int main() {
  return 3;
}
