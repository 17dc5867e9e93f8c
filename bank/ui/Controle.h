#pragma once
// The bank program's main window: the bank accounts one at a time in a small form (number, name,
// description, agency, account and the open-account box), four navigation buttons under it, the
// menus and bands, and the register of the account shown opened from "&Abrir atual".
// Split by concern:
//   Controle.cpp           controls, load (with the archive-due question), activation, layout,
//                          navigation, the counter, closing
//   ControleComandos.cpp   menus, bands, hints, HabilitaModo, the dispatcher, the program switch
//   ControleRegistro.cpp   the account shown, insert, alter, save, cancel, delete, the list picks,
//                          the open-account box
//
// The window browses a cursor on banco::FonteContas(); the account shown is
// its current row. Every rule on the accounts (checks, save, delete, positions) is banco::ContasBanco;
// the window shows what those calls return.
//
// Program-wide values: comum::programa() (EstaInserindo / EstaAlterando, ModuloEscolhido,
// NomeUsuario) and banco::estadoBanco() (CodigoBancoAtual, the company values, CaminhoLogo).
#include "core/ContaBancaria.h"
#include "ui/JanelaPrincipal.h"
#include <QList>
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace comum {
class BancoDados;
class BarraComandos;
class BarraStatus;
class BotoesMovimento;
class CaixaEntrada;
class Cursor;
} // namespace comum

namespace banco {

class Controle : public comum::JanelaPrincipal {
    Q_OBJECT
public:
    // Measures of the panel, in twips.
    static constexpr int LarguraPasta = 5190;
    static constexpr int AlturaPasta = 3525;

    explicit Controle(QWidget* parent = nullptr);
    ~Controle() override;

    comum::BancoDados& banco() const;

    // ---- State of the window ----
    int TotalRegistros = 0;             // accounts in the list
    int RegistroAtual = 0;              // position from 1 of the account shown
    bool ArquivoMortoCarregado = false; // read at load: the edit tools stay off for the run
    qint64 CodigoSalvo = 0;             // the account current when an insert or alteration started
    QString NomeSalvo;                  // the name field's text when an alteration started
    QByteArray ImpressaoMostrada;       // fingerprint of the account shown (banco::MostraConta)
    bool Restaurando = false;           // a cancel is putting the previous account back
    QString CaminhoMorto;               // data folder + "Dados/Arquivo Morto/"

    // ---- Controls, by their names ----
    comum::BarraComandos* Menu() const { return menu_; }
    comum::BarraStatus* Status() const { return comum::JanelaPrincipal::Status(); }
    QFrame* Pasta() const { return pasta_; }
    QGroupBox* Rotulo() const { return rotulo_; }
    // 0 number, 1 bank name, 2 description, 3 agency, 4 account number.
    comum::CaixaEntrada* TextoL(int i) const { return textoL_[static_cast<size_t>(i)]; }
    QLabel* Legenda(int i) const { return legenda_[static_cast<size_t>(i)]; }
    QCheckBox* ContaAberta() const { return contaAberta_; } // "A indústria tem conta neste banco"
    comum::BotoesMovimento* Botoes() const { return botoes_; }
    QPushButton* Movimento(int i) const; // 0 first, 1 previous, 2 next, 3 last
    bool NavegacaoVisivel() const;       // Movimento(0) shown
    // The fields as they stand now.
    comum::ContaBancaria Campos() const;

    // ---- Controle.cpp ----
    void Ativando();
    void Layout(); // the resize rule
    void NumerandoRegistro();
    // The list read again and positioned on that account, or near where it stood when it is gone.
    void RelendoContas(qint64 codigo);
    // Re-reads the list (TotalRegistros) and returns its count.
    int TotalDeRegistros();
    // Re-reads the list in its order and stands on that account (the one just saved); RegistroAtual
    // is left as it was when the account is not there.
    void OrdenarBanco(qint64 CodigoBanco);
    void Movimento_Click(int indice);
    // The account at the cursor's current row, 0 with none.
    qint64 CodigoDaLinha() const;

    // ---- ControleComandos.cpp ----
    void HabilitaModo(const QString& Modo); // "Visualizar", "Inserir", "Alterar"; any other changes nothing
    void CliqueFerramenta(const QString& id);
    void AbrirConta(); // ID_AbrirConta

    // ---- ControleRegistro.cpp ----
    void MostraConta();
    void LimpandoCampos();
    void InserindoConta();
    void AlterandoConta();
    void Gravando(int BotaoIndice); // 0 save, 1 cancel
    void ExcluindoConta();
    void TextoL_Escolhido(int Index); // a pick in the number (0) or name (1) list
    void ContaAberta_Click(bool marcada);
    void MostrandoMovimento(bool Jeito);
    void PosicionandoMovimento(QWidget* Referencia, bool Jeito);

Q_SIGNALS:
    void comandoExecutado(const QString& id); // a tool ran (after the dispatcher handled it)

protected:
    bool carrega() override;
    void cancelaEdicao() override;
    bool podeFechar() override;
    void fechando() override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaComandos();                 // ControleComandos.cpp
    void montaPasta();                    // Controle.cpp
    void ligaCampos();                    // ControleRegistro.cpp
    void leListas();                      // the two drop-down lists
    void poeNumeros(QStringList numeros); // the number list, in numeric order
    void defineMinimo();                  // the smallest size that cuts nothing
    void verificaArquivo();               // the archive-due question and the transfer
    void posicionaEm(qint64 codigo);      // Requery, the counter and the position (RelendoContas)
    void vaiParaPosicao(int posicao);     // the cursor on that row (from 1), RegistroAtual with it
    void poeCampos(const comum::ContaBancaria& campos);

    comum::BarraComandos* menu_ = nullptr;
    QFrame* pasta_ = nullptr;
    QGroupBox* rotulo_ = nullptr;
    std::array<comum::CaixaEntrada*, 5> textoL_{};
    std::array<QLabel*, 5> legenda_{};
    std::array<QString, 5> tag_{}; // agency and account set aside while the box is cleared
    QCheckBox* contaAberta_ = nullptr;
    comum::BotoesMovimento* botoes_ = nullptr;
    std::unique_ptr<comum::Cursor> contas_; // the data source BancosContas
    QList<comum::BancoConhecido> bancos_;   // the bank list the picks look up
    bool ajustando_ = false;                // the window writes the fields: no pick follows
};

} // namespace banco
