#pragma once
// The maintenance window loaded on a fresh data folder with the company row's archive mark set as
// asked, the exclusive use taken as the start-up leaves it and given back at the end.
//
//   teste::JanelaManut j(true);   // archive months loaded
//   QCOMPARE(j.tocados("mousecli.wav"), 1);
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "core/UsoBanco.h"
#include "testing/JanelaTeste.h"
#include "ui/Dadirurizi.h"

namespace teste {

struct JanelaManut : comum::teste::JanelaTeste<manut::Dadirurizi> {
    explicit JanelaManut(bool morto = false, bool ativa = true)
        : JanelaTeste(
              QStringLiteral("Dadirurizi"), QStringLiteral("Ajuda\\Dadirurizi.chm"),
              [morto](comum::BancoDados& b) {
                  b.executa(QStringLiteral("UPDATE DadosEmpresa SET Morto = ?"), {morto ? -1 : 0});
                  // as the start-up leaves it
                  comum::TomaUsoBanco(comum::programa().CaminhoBanco);
              },
              ativa) {}
    ~JanelaManut() { comum::LiberaUsoBanco(); }
    manut::Dadirurizi& j() const { return *janela; }
    int tocados(const char* som) const {
        int n = 0;
        for (const QString& s : sons())
            n += s.endsWith(QLatin1String(som));
        return n;
    }
};

} // namespace teste
