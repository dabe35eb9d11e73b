// The command bars' markup (Border, StackPanel, TextBlock, Bold, Italic, Underline), as used by
// the legend, turned into the rich text a Qt label shows. Unknown elements keep their content.
#pragma once

#include <string>

namespace vekta {

std::string MarcacaoParaHtml(const std::string& marcacao);

}  // namespace vekta
