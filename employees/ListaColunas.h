// A list of rows with columns for the window front ends, fillable by CarregarLista: each item's
// text is split into columns at the column separator (a tab unless set otherwise).
#pragma once

#include <QTreeWidget>

#include "employees/mod_Cust_Modulo.h"

namespace vekta {

class ListaColunas : public QTreeWidget, public ControleLista {
  public:
    explicit ListaColunas(QWidget* pai = nullptr);

    void Clear() override;
    std::string ColDelim() const override { return separador_; }
    void ColDelim(std::string separador) { separador_ = std::move(separador); }
    void AddItem(const std::string& item) override;
    void ListIndex(int indice) override;
    // The selected row, -1 for none.
    int ListIndex() const;

  private:
    std::string separador_ = "\t";
};

}  // namespace vekta
