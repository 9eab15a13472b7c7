/* +ZeVnLIqeMG4wszDhMPMwyDBnMFk */
int main(void) {
    return 0;
}
static const char* text = "+byJbVzBuZYdbV1IX";
