// An executable that carries nothing but a version note, linked as strictly as a release build.
int main()
{
    return 0;
}
