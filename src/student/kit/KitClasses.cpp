/*
 * Ties four symbol names in a library to the classes that give them behaviour; each string has to
 * match the name in the art exactly.
 */
#include "src/student/kit/KitClasses.h"

#include "platform/art/Library.h"
#include "src/student/kit/ButtonStyle_1.h"
#include "src/student/kit/ButtonStyle_2.h"
#include "src/student/kit/Pepor.h"
#include "src/student/kit/Qiqiu.h"

namespace practice {

void registerKitClasses(tq::Library& library) {
    library.registerClass<ButtonStyle_1>("ButtonStyle_1");
    library.registerClass<ButtonStyle_2>("ButtonStyle_2");
    library.registerClass<Pepor>("Pepor");
    library.registerClass<Qiqiu>("Qiqiu");
}

}  // namespace practice
