// The export window: the two destination paths, the sector legend, the scale program and the
// description kind, the folder picture and the export button over the same export run as the
// command line. Loading it applies the theme and reads the settings into its controls; closing
// it writes them back. When the run must end the program (a database of another version, a
// failed connection) the window ends it without writing the settings.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "platform/Servicos.h"
#include "ui/BarrasComando.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vekta {

class RotuloClicavel;
class VisaoBarrasComando;

inline constexpr char kLegendaJanela[] = "Exportar produtos para balança Filizola - ";

// "v" major "." minor (two digits) "." revision (three digits).
std::string TextoVersao(const Versao& versao);

class Principal : public QWidget {
  public:
    explicit Principal(QWidget* pai = nullptr);
    ~Principal() override;

    // True once the program must end without the close step; the exit status goes with it.
    bool encerrado() const { return encerrado_; }
    int codigoSaida() const { return codigoSaida_; }
    BarrasComando& barras() { return barrasComando_; }

  protected:
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

  private:
    void criarControles();
    void carregar();
    void disporMargemDireita();
    void escolherPasta();
    void exportar();
    void encerrarPrograma(int codigo);
    int px(double twips) const;

    BarrasComando barrasComando_;
    VisaoBarrasComando* CommandBars = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label1[5] = {};
    QLineEdit* TxPro = nullptr;
    RotuloClicavel* imgAbrir = nullptr;
    QLineEdit* TxSetor = nullptr;
    QLineEdit* TxLegendaSetor = nullptr;
    QProgressBar* Progress = nullptr;
    QComboBox* CBTipo = nullptr;
    QComboBox* cboDescricao = nullptr;
    QPushButton* Botao_Exportar = nullptr;
    bool encerrado_ = false;
    int codigoSaida_ = 0;
};

}  // namespace vekta
