#include "src/student/kit/ButtonStyle_1.h"

namespace practice {

ButtonStyle_1::ButtonStyle_1() {
    Text = getChild<tq::TextField>("txt");
    Image = getChild<tq::MovieClip>("bg");
    init();
}

}  // namespace practice
