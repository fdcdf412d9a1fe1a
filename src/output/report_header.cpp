#include "output/report_header.h"

namespace zwirnel {

// Leading blanks belong to the lines; line endings are added by the writer.
const std::array<std::string_view, 38> kReportHeaderLines = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
    "<html>",
    "  <head>",
    "  <meta http-equiv=\"content-type\" content=\"text/html; charset=iso-8859-1\">",
    "  <title>Report</title>",
    "  <style type=\"text/css\">",
    "  <!--",
    "",
    "    body",
    "    {",
    "    background:#FFFFFF;",
    "    color:#000000;",
    "    font-family:\"Verdana\", \"Arial\";",
    "    font-size:12px;",
    "    font-style:normal;",
    "    font-weight:normal;",
    "    margin:25px;",
    "    overflow:auto;",
    "    text-decoration:none;",
    "    }",
    "",
    "    td",
    "    {",
    "    border:1px solid #606060;",
    "    color:#000000;",
    "    font-family:\"Verdana\", \"Arial\";",
    "    font-size:12px;",
    "    font-style:normal;",
    "    font-weight:normal;",
    "    padding:5px;",
    "    text-decoration:none;",
    "    }",
    "",
    "    td.fgroup{border:0px; font-weight:bold; padding-top:20px;}",
    "    table.tb{border-collapse:collapse;width:100%;}",
    "  -->",
    "  </style>",
    "</head><body>",
};

}  // namespace zwirnel
