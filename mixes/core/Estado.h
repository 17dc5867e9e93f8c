#pragma once
// The shared state of the mix program: one object for the whole run, read and written by the
// window, its commands, the dialogs, the wizard and the sheet. Reached through estado().
//
// Names kept elsewhere, one variable each:
//   - PrincipalCarregado, the inserting and altering flags: comum::programa() (PrincipalCarregado,
//     EstaInserindo, EstaAlterando); EmInclusao()/EmAlteracao() below are those same flags.
//   - Calculando, ComRedutor, FatorReducao, Consistencia, TracoDoAssistente: the working values,
//     trabalho() (core/Trabalho.h).
#include "core/Cursor.h"
#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace tracos {

struct Trabalho;

struct Estado {
    Estado();
    ~Estado();
    Estado(const Estado&) = delete;
    Estado& operator=(const Estado&) = delete;

    int TotalRegistros = 0;   // rows of Deviro
    int RegistroAtual = 0;    // 1-based position of the mix on screen
    QString EstadoTela;       // "Normal" browsing, "Edicao" entering or editing
    bool Descartando = false; // pending changes are being dropped without a question
    bool FolhaAberta = false; // a modal dialog of the window is open: activation keeps the mix
    std::optional<comum::Cursor::Marcador> MarcaRegistro; // saved position of the mix row
    int Resposta = 0;                                     // answer of the last question (6 yes, 7 no)
    QString NomeUsuario;                                  // always empty: the programs have no login
    QString CaminhoLogo;                                  // company logo for the sheet and reports
    QString CaminhoBanco;                                 // data folder + "Dados\empresa.mdb"
    QString TextoSQL;                                     // last list query
    QDate DataPrecos;                                     // price date: first product's DataPrecoCusto, else today
    bool MortoCarregado = false;                          // archive months loaded: no new, edited or deleted mixes
    QString NomeAnterior;                                 // NomeTraco when the edit began
    bool EraPlantao = false;                              // Plantao when the edit began
    QByteArray ImpressaoTraco; // the row's fingerprint when the edit began, read with what it shows
    QString CotacaoLida;       // the quote date box then (the save writes the date only when it changed)
    QString ClasseLida;        // the cement class as stored then, kept unless the clerk picks another

    // The inserting and altering flags of the run (comum::programa()).
    static bool& EmInclusao();
    static bool& EmAlteracao();
    // The program to start when the window closes, 0 none (comum::programa().ModuloEscolhido).
    static int& NumeroModulo();

    // The working values of the mix on screen, one instance for the editor, wizard and sheet.
    Trabalho& trabalho();

    // Back to the values of a fresh run (tests; the window's load sets its own).
    void Reinicia();

private:
    std::unique_ptr<Trabalho> trabalho_;
};

Estado& estado();

} // namespace tracos
