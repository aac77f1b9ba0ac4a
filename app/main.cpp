#include <cstdio>

int main() {
  std::puts("numbloom");
  return 0;
}
